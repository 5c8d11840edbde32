#pragma once
// The page ranges of a tree record: a list of PageInfo values that keeps up
// to two ranges in place (most projects have one or two) and more on the
// heap, so that a record and each copy of it need no allocation of their own
// for them. A value type; copies share nothing.
#include <cstddef>
#include <memory>
#include <utility>

#include "host/sdk/HostTypes.h"
#include "quillonui/QLPanel/PageInfo.h"

class PageInfoList {
public:
    PageInfoList() = default;
    PageInfoList(const PageInfoList& other) {
        reserve(other.size_);
        for (uint32 i = 0; i < other.size_; ++i) push_back(other[i]);
    }
    PageInfoList& operator=(const PageInfoList& other) {
        if (this != &other) {
            PageInfoList copy(other);
            Swap(copy);
        }
        return *this;
    }
    PageInfoList(PageInfoList&& other) noexcept { Swap(other); }
    PageInfoList& operator=(PageInfoList&& other) noexcept {
        if (this != &other) {
            PageInfoList gone(std::move(other));
            Swap(gone);
        }
        return *this;
    }
    ~PageInfoList() = default;

    size_t size() const { return size_; }
    const PageInfo& operator[](size_t index) const { return Data()[index]; }

    void push_back(const PageInfo& range) {
        if (size_ == capacity_) Grow(static_cast<size_t>(size_) * 2);
        Data()[size_] = range;
        ++size_;
    }
    // Room for `count` ranges in all.
    void reserve(size_t count) {
        if (count > capacity_) Grow(count);
    }

private:
    static constexpr uint32 kInPlace = 2;

    PageInfo* Data() { return heap_ ? heap_.get() : inPlace_; }
    const PageInfo* Data() const { return heap_ ? heap_.get() : inPlace_; }
    void Grow(size_t capacity) {
        auto grown = std::make_unique<PageInfo[]>(capacity);
        const PageInfo* old = Data();
        for (uint32 i = 0; i < size_; ++i) grown[i] = old[i];
        heap_ = std::move(grown);
        capacity_ = static_cast<uint32>(capacity);
    }
    void Swap(PageInfoList& other) noexcept {
        std::swap(inPlace_, other.inPlace_);
        std::swap(heap_, other.heap_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    PageInfo inPlace_[kInPlace];
    std::unique_ptr<PageInfo[]> heap_;
    uint32 size_ = 0;
    uint32 capacity_ = kInPlace;
};
