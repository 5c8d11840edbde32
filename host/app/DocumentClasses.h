#pragma once
// The host's document classes: the interfaces of kDocBoss (IDocument,
// IPageList, ISectionList, ISpreadList), the page, section and spread
// objects, and the session's IDocumentList and IDocFileHandler. Also
// registers the host's own texts of the string table that documents use
// ("kAllPagesString").
#include "host/sdk/HostTypes.h"

class DocumentManager;

inline constexpr ImplementationID kDocumentImpl{kHostPrefix + 20};
inline constexpr ImplementationID kPageListImpl{kHostPrefix + 21};
inline constexpr ImplementationID kSectionListImpl{kHostPrefix + 22};
inline constexpr ImplementationID kSpreadListImpl{kHostPrefix + 23};
inline constexpr ImplementationID kDocumentListImpl{kHostPrefix + 24};
inline constexpr ImplementationID kDocFileHandlerImpl{kHostPrefix + 25};

namespace DocumentClasses {
// Called by the host application as it starts, before it makes its session.
// Calling it again changes nothing.
void Register();
// Hands the session's document list and file handler the documents they
// answer for: the host application's, as it makes them; null as it drops them.
void Serve(DocumentManager* documents);
}  // namespace DocumentClasses
