#pragma once
// The layout view: the view of an open document in which the user works on
// its pages. The host makes one per open document, as an object of
// kLayoutWidgetBoss, and hands the user's input in the view to the boss's
// IEventHandler (default interface ID), which is the host's own layout
// handler (kLayoutEventHandlerImpl) unless a plug-in has put a handler of its
// own in front. Such a plug-in keeps the host's handler on the same boss
// under an interface ID of its own and passes the events on to it:
//   om.AddInterface(kLayoutWidgetBoss, IEventHandler::kDefaultIID, kMyLayoutEHImpl);
//   om.AddInterface(kLayoutWidgetBoss, kMyHostLayoutEHIID, kLayoutEventHandlerImpl);
// and gives the default ID back to kLayoutEventHandlerImpl when it unloads.
// Main thread only.
#include "host/sdk/HostTypes.h"

inline constexpr ClassID kLayoutWidgetBoss{kHostPrefix + 330};
inline constexpr ImplementationID kLayoutEventHandlerImpl{kHostPrefix + 330};
