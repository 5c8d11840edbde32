/*
 * Registers the host's document implementations with the object model and hands them the
 * DocumentManager they forward to. Register first makes a factory for each implementation, then
 * attaches them to bosses. The document boss gets the persistence, document, page list, section
 * list and spread list interfaces. Page, section and spread bosses get only persistence, and the
 * session gets the document list and the file handler.
 */
#include "host/app/DocumentClasses.h"

#include "host/app/DocFileHandlerImpl.h"
#include "host/app/DocumentImpl.h"
#include "host/app/DocumentListImpl.h"
#include "host/app/LinkManagerImpl.h"
#include "host/app/PageListImpl.h"
#include "host/app/SectionListImpl.h"
#include "host/app/SpreadListImpl.h"
#include "host/sdk/IDocFileHandler.h"
#include "host/sdk/IDocumentList.h"
#include "host/sdk/IPMPersist.h"
#include "host/sdk/ISession.h"
#include "host/sdk/PMPersist.h"
#include "host/sdk/StringTable.h"

namespace DocumentClasses {

void Register() {
    auto& om = ObjectModel::Instance();
    om.RegisterFactory(MakeFactory<PMPersist>(kPMPersistImpl, "kPMPersistImpl"));
    om.RegisterFactory(MakeFactory<DocumentImpl>(kDocumentImpl, "kDocumentImpl"));
    om.RegisterFactory(MakeFactory<PageListImpl>(kPageListImpl, "kPageListImpl"));
    om.RegisterFactory(MakeFactory<SectionListImpl>(kSectionListImpl, "kSectionListImpl"));
    om.RegisterFactory(MakeFactory<SpreadListImpl>(kSpreadListImpl, "kSpreadListImpl"));
    om.RegisterFactory(MakeFactory<DocumentListImpl>(kDocumentListImpl, "kDocumentListImpl"));
    om.RegisterFactory(MakeFactory<DocFileHandlerImpl>(kDocFileHandlerImpl, "kDocFileHandlerImpl"));

    om.AddInterface(kDocBoss, IPMPersist::kDefaultIID, kPMPersistImpl);
    om.AddInterface(kDocBoss, IDocument::kDefaultIID, kDocumentImpl);
    om.AddInterface(kDocBoss, IPageList::kDefaultIID, kPageListImpl);
    om.AddInterface(kDocBoss, ISectionList::kDefaultIID, kSectionListImpl);
    om.AddInterface(kDocBoss, ISpreadList::kDefaultIID, kSpreadListImpl);
    // Pages, sections and spreads are persistent objects of their own, each with the shared
    // persistence implementation.
    for (ClassID cls : {kPageBoss, kSectionBoss, kSpreadBoss}) om.AddInterface(cls, IPMPersist::kDefaultIID, kPMPersistImpl);

    om.AddInterface(kSessionBoss, IDocumentList::kDefaultIID, kDocumentListImpl);
    om.AddInterface(kSessionBoss, IDocFileHandler::kDefaultIID, kDocFileHandlerImpl);

    // Placed files, on kDocBoss, saved in the document file.
    LinkClasses::Register();
    StringTable::Register("kAllPagesString", "All");
}

void Serve(DocumentManager* documents) {
    // Both session interfaces are given the same manager, so the document list and the file
    // handler answer for the same documents; passing null leaves both with none.
    DocumentListImpl::Serve(documents);
    DocFileHandlerImpl::Serve(documents);
}

}  // namespace DocumentClasses
