#pragma once
#include <string_view>
// The activity log: for every open document, when it was opened, active and
// inactive, when the application went to the background and came back, each
// PDF generation and each send, and the totals written into the document's
// XMP metadata when it closes. One object for the life of the process,
// used on the host's main thread only (no lock).
#include <map>
#include <utility>
#include <vector>

#include "host/sdk/PMString.h"
#include "host/sdk/UIDRef.h"

class QLActiveMapper {
public:
    // The process-wide log, made empty on the first call; never destroyed.
    static QLActiveMapper* QLActiveMapperFactory();

    // Seconds since midnight of the host clock's time of day.
    int32 Time() const;

    // Registers a document that is not registered yet.
    void AddAction(const UIDRef& doc, int32 now);
    // The document's last activity mark, 0 when it is not registered (and
    // also for a mark at 00:00:00: IsRegistered tells the two apart).
    int32 LookUpActiveTime(const UIDRef& doc) const;
    bool IsRegistered(const UIDRef& doc) const;
    void UpdateActiveTimer(const UIDRef& doc, int32 now);
    // The seconds from the document's mark to `now`; a span over midnight
    // (now before the mark) gets the day back.
    int32 SecondsSinceMark(const UIDRef& doc, int32 now) const;
    // Adds the seconds since the document's mark to its active total; a span
    // over midnight (now before the mark) gets the day back.
    void ModifyActiveTime(const UIDRef& doc, int32 now);
    void ModifyPdfGenerationTime(const UIDRef& doc, int32 seconds);

    // Appends the current date (year, two-digit month, two-digit day).
    static void DateConversion(PMString& text);
    // Appends the duration form hh:mm:ss (hours never cut).
    static void TimeConversion(int32 seconds, PMString& text);
    // An entry of the activity log: "<tag" and each attribute as ` name="value"`,
    // ">", the current date, a blank, `clock` as a duration, "</tag>".
    using EntryAttributes = std::vector<std::pair<const char*, PMString>>;
    static PMString DatedEntry(std::string_view tag, int32 clock, const EntryAttributes& attributes = {});

    void UpdateFirstActiveEntry(const UIDRef& doc, int32 now);
    void UpdateActiveEntry(const UIDRef& doc, int32 now);
    void UpdateInactiveEntry(const UIDRef& doc, int32 now);
    void UpdateInactiveAppEntry(int32 now);
    void UpdateActiveAppEntry(int32 now);
    void UpdateMonitorLog(const UIDRef& doc, const PMString& entry);
    void CloseXMPFile(const UIDRef& doc, int32 now);
    // Appends the document's entries to the array property of the vendor's
    // tracking namespace named after the user (characters an XML name cannot
    // hold become "_"), saves a document that has a file without asking, and
    // marks it unmodified. Nothing without a user name or with unsaved
    // changes.
    void UpdateXMPProperty(const UIDRef& doc);
    void ClearMonitorLog(const UIDRef& doc);

    // The entries held for a document, in the order they were added.
    std::vector<PMString> GetEntries(const UIDRef& doc) const;

    // The vendor namespace of the tracking record in the XMP metadata.
    static const char* const kTrackingNamespaceURI;

private:
    QLActiveMapper() = default;

    std::vector<std::pair<UIDRef, int32>> ActiveTimers;
    std::vector<std::pair<UIDRef, int32>> ActiveTotals;
    std::vector<std::pair<UIDRef, int32>> PdfTotals;
    std::multimap<UIDRef, PMString> MonitorLog;
};
