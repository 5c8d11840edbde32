/*
 * Each record's constructor pushes itself onto a function-local list head, so First returns the
 * record built last.
 */
#include "quillonui/common/QLUIFactoryList.h"

namespace {
const QLUIFactoryRecord*& Head() {
    static const QLUIFactoryRecord* head = nullptr;
    return head;
}
}  // namespace

QLUIFactoryRecord::QLUIFactoryRecord(const ImplementationFactory& factory) : factory_(factory), next_(Head()) {
    Head() = this;
}

const QLUIFactoryRecord* QLUIFactoryRecord::First() { return Head(); }
