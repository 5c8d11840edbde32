/*
 * An event built from a type, a global point and an optional character. It reports the shift and
 * command keys as up, and returns only what it was given when constructed.
 */
#pragma once
// The host's events (IEvent) as the host program makes them.
#include "host/sdk/IEvent.h"

class UIEvent final : public IEvent {
public:
    UIEvent(EventType type, const PMPoint& where, uint32 character = 0) : type_(type), where_(where), char_(character) {}

    EventType GetType() const override { return type_; }
    PMPoint GlobalWhere() const override { return where_; }
    uint32 GetChar() const override { return char_; }
    bool16 ShiftKeyDown() const override { return kFalse; }
    bool16 CmdKeyDown() const override { return kFalse; }

private:
    EventType type_;
    PMPoint where_;
    uint32 char_;
};
