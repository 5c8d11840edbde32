#include "host/app/DocumentImpl.h"

#include "host/app/Database.h"

void DocumentImpl::SetFacingPages(bool16 facing) {
    const bool on = facing != kFalse;
    if (on == facing_) return;
    facing_ = on;
    modified_ = true;
}

void DocumentImpl::SetName(const PMString& name) {
    name_ = name;
    name_.SetTranslatable(false);
    if (auto* db = dynamic_cast<Database*>(GetBoss()->GetDataBase())) db->SetName(name_);
}
