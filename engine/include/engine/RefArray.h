// An ordered, reference-counted array that retains its members. It is itself a
// Ref, so several owners can share one array (a level description's waves are
// borrowed by the running wave manager, for instance).
#pragma once

#include "engine/Ref.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class RefArray : public Ref {
public:
    static RefArray* create() { return makeAutoreleased<RefArray>(); }

    std::size_t count() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    T* at(std::size_t index) const { return index < m_items.size() ? m_items[index].get() : nullptr; }
    T* last() const { return m_items.empty() ? nullptr : m_items.back().get(); }

    void add(T* item) { m_items.emplace_back(item); }
    void insert(std::size_t index, T* item) {
        m_items.emplace(m_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_items.size())), item);
    }
    bool contains(const T* item) const { return indexOf(item) != npos; }
    std::size_t indexOf(const T* item) const {
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i].get() == item) {
                return i;
            }
        }
        return npos;
    }
    /// Removes the first occurrence; returns whether there was one.
    bool remove(const T* item) {
        std::size_t index = indexOf(item);
        if (index == npos) {
            return false;
        }
        removeAt(index);
        return true;
    }
    void removeAt(std::size_t index) {
        if (index < m_items.size()) {
            // Keep the member alive until it is out of the vector, in case its
            // destructor looks at this array.
            RefPtr<T> keep = std::move(m_items[index]);
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    void clear() {
        std::vector<RefPtr<T>> old;
        old.swap(m_items);
    }

    /// A copy of the members, retained, for walking while the array may change.
    std::vector<RefPtr<T>> snapshot() const { return m_items; }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    std::vector<RefPtr<T>> m_items;
};

}  // namespace engine
