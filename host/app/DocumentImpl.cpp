/*
 * Implements the IDocument setters whose changes reach beyond the document's own fields.
 */
#include "host/app/DocumentImpl.h"

#include "host/app/Database.h"
#include "host/app/SpreadListImpl.h"

void DocumentImpl::SetFacingPages(bool16 facing) {
    const bool on = facing != kFalse;
    // An unchanged value leaves the modified mark alone.
    if (on == facing_) return;
    facing_ = on;
    modified_ = true;
    if (auto* spreads = dynamic_cast<SpreadListImpl*>(Sibling<ISpreadList>())) spreads->PagesChanged();
}

void DocumentImpl::SetName(const PMString& name) {
    name_ = name;
    name_.SetTranslatable(false);
    // The database is renamed only when it is the host's Database.
    if (auto* db = dynamic_cast<Database*>(GetBoss()->GetDataBase())) db->SetName(name_);
}
