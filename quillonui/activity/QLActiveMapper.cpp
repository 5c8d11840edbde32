#include "quillonui/activity/QLActiveMapper.h"

#include <xercesc/util/XMLChar.hpp>

#include <string>
#include <string_view>

#include "host/sdk/DocumentCommands.h"
#include "host/sdk/IDTime.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IDocumentList.h"
#include "host/sdk/ISession.h"
#include "host/sdk/IXMPMetadata.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/UIFlags.h"
#include "host/sdk/UTF8Text.h"
#include "store/api/IQLSettings.h"

const char* const QLActiveMapper::kTrackingNamespaceURI = "http://ns.quillon.example/tracking/1.0/";

namespace {

constexpr int32 kSecondsPerDay = 24 * 60 * 60;

// Appends a number with a leading "0" when it is 9 or less.
void AppendTwoDigits(int64 value, PMString& text) {
    if (value <= 9) text.Append("0");
    text.AppendNumber(value);
}

// "<tag>" duration "</tag>".
PMString DurationEntry(std::string_view tag, int32 seconds) {
    PMString entry("<");
    entry.Append(tag);
    entry.Append(">");
    QLActiveMapper::TimeConversion(seconds, entry);
    entry.Append("</");
    entry.Append(tag);
    entry.Append(">");
    return entry;
}

// The value of the last element for `doc`, or 0.
int32 LastValue(const std::vector<std::pair<UIDRef, int32>>& values, const UIDRef& doc) {
    int32 value = 0;
    for (const auto& [ref, v] : values)
        if (ref == doc) value = v;
    return value;
}

bool Holds(const std::vector<std::pair<UIDRef, int32>>& values, const UIDRef& doc) {
    for (const auto& entry : values)
        if (entry.first == doc) return true;
    return false;
}

// XML 1.0 name characters without the colon (the local name of a property),
// as the XML parser knows them.
bool IsNameCharacter(char32_t c, bool first) {
    using xercesc::XMLChar1_0;
    if (c < 0x10000) {
        const auto unit = static_cast<XMLCh>(c);
        return first ? XMLChar1_0::isFirstNCNameChar(unit) : XMLChar1_0::isNCNameChar(unit);
    }
    const auto high = static_cast<XMLCh>(0xD800 + ((c - 0x10000) >> 10));
    const auto low = static_cast<XMLCh>(0xDC00 + ((c - 0x10000) & 0x3FF));
    return first ? XMLChar1_0::isFirstNCNameChar(high, low) : XMLChar1_0::isNCNameChar(high, low);
}

// The property name of a user's tracking record: the user name itself when
// it is a valid XML local name, as it is for ordinary log-in names. Otherwise
// the metadata would refuse the property and the record would be lost, so
// each character a name cannot hold (a blank, "@", ":", a byte that is not
// UTF-8) becomes "_", and a name that cannot begin with its first character
// (a digit, "-", ".") gets a leading "_".
std::string TrackingPropertyName(std::string_view userName) {
    std::string name;
    size_t at = 0;
    bool first = true;
    while (at < userName.size()) {
        const size_t start = at;
        char32_t cp = 0;
        const bool decoded = UTF8Text::Next(userName, at, cp);
        if (decoded && IsNameCharacter(cp, first)) {
            name.append(userName.substr(start, at - start));
        } else if (decoded && first && IsNameCharacter(cp, false)) {
            name += '_';
            name.append(userName.substr(start, at - start));
        } else {
            name += '_';
        }
        first = false;
    }
    return name;
}

}  // namespace

QLActiveMapper* QLActiveMapper::QLActiveMapperFactory() {
    static QLActiveMapper QLActiveMapperPtr;
    return &QLActiveMapperPtr;
}

int32 QLActiveMapper::Time() const {
    IDTime now;
    now.CurrentTime();
    int32 hour = 0, minute = 0, second = 0;
    now.GetTime(hour, minute, second);
    return hour * 3600 + minute * 60 + second;
}

void QLActiveMapper::AddAction(const UIDRef& doc, int32 now) {
    // A document registered with a mark of 00:00:00 is registered all the
    // same: it is not added a second time.
    if (IsRegistered(doc)) return;
    ActiveTimers.emplace_back(doc, now);
    ActiveTotals.emplace_back(doc, 0);
    PdfTotals.emplace_back(doc, 0);
}

int32 QLActiveMapper::LookUpActiveTime(const UIDRef& doc) const { return LastValue(ActiveTimers, doc); }

bool QLActiveMapper::IsRegistered(const UIDRef& doc) const { return Holds(ActiveTimers, doc); }

void QLActiveMapper::UpdateActiveTimer(const UIDRef& doc, int32 now) {
    for (auto& [ref, mark] : ActiveTimers)
        if (ref == doc) mark = now;
}

int32 QLActiveMapper::SecondsSinceMark(const UIDRef& doc, int32 now) const {
    // Clock values are seconds since midnight: a span that crosses midnight
    // ends at a smaller value than it began, and gets the day back.
    int32 span = now - LookUpActiveTime(doc);
    if (span < 0) span += kSecondsPerDay;
    return span;
}

void QLActiveMapper::ModifyActiveTime(const UIDRef& doc, int32 now) {
    const int32 span = SecondsSinceMark(doc, now);
    for (auto& [ref, total] : ActiveTotals)
        if (ref == doc) total += span;
}

void QLActiveMapper::ModifyPdfGenerationTime(const UIDRef& doc, int32 seconds) {
    for (auto& [ref, total] : PdfTotals)
        if (ref == doc) total += seconds;
}

void QLActiveMapper::DateConversion(PMString& text) {
    IDTime now;
    now.CurrentTime();
    int32 year = 0, month = 0, day = 0;
    now.GetDate(year, month, day);
    text.AppendNumber(year);
    AppendTwoDigits(month, text);
    AppendTwoDigits(day, text);
}

void QLActiveMapper::TimeConversion(int32 seconds, PMString& text) {
    // Totals are never negative; a negative value a caller passes keeps its
    // sign in front of the duration of its magnitude.
    int64 value = seconds;
    if (value < 0) {
        text.Append("-");
        value = -value;
    }
    AppendTwoDigits(value / 3600, text);
    text.Append(":");
    AppendTwoDigits((value / 60) % 60, text);
    text.Append(":");
    AppendTwoDigits(value % 60, text);
}

PMString QLActiveMapper::DatedEntry(std::string_view tag, int32 clock, const EntryAttributes& attributes) {
    PMString entry("<");
    entry.Append(tag);
    for (const auto& [name, value] : attributes) {
        entry.Append(" ");
        entry.Append(name);
        entry.Append("=\"");
        entry.Append(value);
        entry.Append("\"");
    }
    entry.Append(">");
    DateConversion(entry);
    entry.Append(" ");
    TimeConversion(clock, entry);
    entry.Append("</");
    entry.Append(tag);
    entry.Append(">");
    return entry;
}

void QLActiveMapper::UpdateFirstActiveEntry(const UIDRef& doc, int32 now) {
    UpdateMonitorLog(doc, DatedEntry("doc_open", now));
}

void QLActiveMapper::UpdateActiveEntry(const UIDRef& doc, int32 now) {
    UpdateMonitorLog(doc, DatedEntry("doc_active_at", now));
}

void QLActiveMapper::UpdateInactiveEntry(const UIDRef& doc, int32 now) {
    UpdateMonitorLog(doc, DatedEntry("doc_inactive_at", now));
}

void QLActiveMapper::UpdateInactiveAppEntry(int32 now) {
    InterfacePtr<IDocumentList> documents(GetExecutionContextSession(), UseDefaultIID());
    if (!documents) return;
    const PMString entry = DatedEntry("indd_app_inactive_at", now);
    for (int32 i = 0; i < documents->GetDocCount(); ++i) UpdateMonitorLog(documents->GetNthDoc(i), entry);
}

void QLActiveMapper::UpdateActiveAppEntry(int32 now) {
    InterfacePtr<IDocumentList> documents(GetExecutionContextSession(), UseDefaultIID());
    if (!documents) return;
    const PMString entry = DatedEntry("indd_app_active_at", now);
    for (int32 i = 0; i < documents->GetDocCount(); ++i) UpdateMonitorLog(documents->GetNthDoc(i), entry);
}

void QLActiveMapper::UpdateMonitorLog(const UIDRef& doc, const PMString& entry) {
    // A multimap inserts an equal key after the ones already there, so a
    // document's entries keep the order they were added in.
    MonitorLog.emplace(doc, entry);
}

void QLActiveMapper::CloseXMPFile(const UIDRef& doc, int32 now) {
    if (!Holds(ActiveTotals, doc)) return;
    UpdateMonitorLog(doc, DatedEntry("doc_close", now));
    UpdateMonitorLog(doc, DurationEntry("doc_total_active_time", LastValue(ActiveTotals, doc)));
    UpdateMonitorLog(doc, DurationEntry("pdf_total_generation_time", LastValue(PdfTotals, doc)));
    // The vectors are parallel. Every position of the document goes, so that
    // a closed document leaves nothing behind (a document registered at
    // midnight, whose timer reads 0, may have been added twice).
    for (size_t i = ActiveTotals.size(); i-- > 0;) {
        if (!(ActiveTotals[i].first == doc)) continue;
        ActiveTotals.erase(ActiveTotals.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < ActiveTimers.size()) ActiveTimers.erase(ActiveTimers.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < PdfTotals.size()) PdfTotals.erase(PdfTotals.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void QLActiveMapper::UpdateXMPProperty(const UIDRef& doc) {
    ISession* session = GetExecutionContextSession();
    if (!session) return;
    InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
    InterfacePtr<IQLSettings> settings(workspace, UseDefaultIID());
    if (!settings) return;
    const PMString userName = settings->GetUserName();
    if (userName.IsEmpty()) return;

    InterfacePtr<IDocument> document(doc, UseDefaultIID());
    if (!document || document->IsModified()) return;
    const bool hadFile = document->IsSaved();

    InterfacePtr<IXMPMetadata> xmp(document, UseDefaultIID());
    if (!xmp) return;
    PMString prefix;
    if (!xmp->RegisterNamespace(PMString(kTrackingNamespaceURI), PMString("tracking"), prefix)) return;
    PMString namespaceURI;
    if (!xmp->GetNamespaceURI(prefix, namespaceURI)) return;

    PMString path(prefix);
    path.Append(PMString(TrackingPropertyName(userName.GetUTF8String())));
    const auto [first, last] = MonitorLog.equal_range(doc);
    for (auto it = first; it != last; ++it) {
        if (it->second.IsEmpty()) continue;
        if (!xmp->AppendArrayItem(namespaceURI, path, it->second, IXMPMetadata::kArrayOrdered, 0)) return;
    }

    if (hadFile) DocumentCommands::Save(doc, kSuppressUI);
    document->SetModified(kFalse);
}

void QLActiveMapper::ClearMonitorLog(const UIDRef& doc) { MonitorLog.erase(doc); }

std::vector<PMString> QLActiveMapper::GetEntries(const UIDRef& doc) const {
    std::vector<PMString> entries;
    const auto [first, last] = MonitorLog.equal_range(doc);
    for (auto it = first; it != last; ++it) entries.push_back(it->second);
    return entries;
}
