#pragma once
// Basic types shared by the host and its plug-ins.
#include <cstdint>
#include <functional>

using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using uchar = unsigned char;
using bool16 = std::int16_t;
using UID = std::uint32_t;

inline constexpr bool16 kTrue = 1;
inline constexpr bool16 kFalse = 0;
inline constexpr UID kInvalidUID = 0;

using ErrorCode = int32;
inline constexpr ErrorCode kSuccess = 0;
inline constexpr ErrorCode kFailure = 1;
inline constexpr ErrorCode kCancel = 2;
// A file could not be written because the disk (or the user's quota) is full.
inline constexpr ErrorCode kNoSpaceError = 3;

// The host keeps separate ID spaces. Each space has its own type so that the
// same number in two spaces can never be mixed up.
template <class Tag>
struct HostID {
    uint32 value = 0;
    constexpr HostID() = default;
    constexpr explicit HostID(uint32 v) : value(v) {}
    constexpr uint32 Get() const { return value; }
    constexpr bool IsValid() const { return value != 0; }
    friend constexpr bool operator==(HostID a, HostID b) { return a.value == b.value; }
    friend constexpr auto operator<=>(HostID a, HostID b) { return a.value <=> b.value; }
};

struct PMIIDTag {};
struct ClassIDTag {};
struct ImplementationIDTag {};
struct WidgetIDTag {};
struct ActionIDTag {};
struct NodeTypeIDTag {};
struct PluginIDTag {};

using PMIID = HostID<PMIIDTag>;                        // interface IDs
using ClassID = HostID<ClassIDTag>;                    // boss classes
using ImplementationID = HostID<ImplementationIDTag>;  // implementations
using WidgetID = HostID<WidgetIDTag>;                  // widgets
using ActionID = HostID<ActionIDTag>;                  // actions and menu items
using NodeTypeID = HostID<NodeTypeIDTag>;              // tree-view node types
using PluginID = HostID<PluginIDTag>;

inline constexpr PluginID kInvalidPlugin{};

template <class Tag>
struct std::hash<HostID<Tag>> {
    std::size_t operator()(HostID<Tag> id) const noexcept { return std::hash<uint32>{}(id.value); }
};

// The host's own ID prefix; its IDs in every space are this prefix plus an offset.
inline constexpr uint32 kHostPrefix = 0x100;
