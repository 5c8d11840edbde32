#pragma once
// The XMP metadata of a document, on kDocBoss. The packet is saved with the
// document file and read back when the document is opened.
//
// Namespaces are registered process-wide (the same URI answers the same
// prefix for every document); a prefix comes back with its trailing colon
// ("tracking:"), so a property path is the prefix followed by the property's
// name ("tracking:jdoe"). A path without a prefix names the property in the
// namespace given.
//
// Arrays: AppendArrayItem's `arrayOptions` say which kind of array to make
// when the property does not exist yet: kArrayUnordered (a bag),
// kArrayOrdered (a sequence, items kept in the order appended) or
// kArrayAlternative; 0 appends only to an existing array. `itemOptions` must
// be 0 (a plain text item). Items are counted from 0.
//
// Every change marks the document modified. Implemented by the host. Main
// thread only (the XMP library is not thread-safe).
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMString.h"

class IXMPMetadata : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(106);

    enum ArrayOptions : int32 { kArrayUnordered = 1, kArrayOrdered = 2, kArrayAlternative = 4 };

    // Registers `namespaceURI` with the prefix suggested (letters, digits, "_",
    // "-", "."; without the colon) and answers the prefix the host gave it:
    // the suggested one with a colon, another one when that is taken by a
    // different URI, or the earlier one when the URI is registered already.
    // False for an empty URI or an invalid prefix.
    virtual bool16 RegisterNamespace(const PMString& namespaceURI, const PMString& suggestedPrefix,
                                     PMString& assignedPrefix) = 0;
    // The namespace URI registered under `prefix` (with or without its
    // colon); false (uri unchanged) when the prefix is unknown.
    virtual bool16 GetNamespaceURI(const PMString& prefix, PMString& namespaceURI) const = 0;

    // Appends `value` as the last item of the array property `path` of the
    // registered namespace, making the array when missing. False, with nothing
    // changed, for an unregistered namespace, a path that is not an XML name,
    // a property that is not such an array, or unsupported options.
    virtual bool16 AppendArrayItem(const PMString& namespaceURI, const PMString& path, const PMString& value,
                                   int32 arrayOptions, int32 itemOptions) = 0;
    // The number of items of the array property (0 when it does not exist).
    virtual int32 CountArrayItems(const PMString& namespaceURI, const PMString& path) const = 0;
    // The item at `index`; false (value unchanged) out of range.
    virtual bool16 GetArrayItem(const PMString& namespaceURI, const PMString& path, int32 index,
                                PMString& value) const = 0;

    // The metadata serialised as RDF/XML text (an empty packet when there is none).
    virtual PMString GetPacket() const = 0;
};
