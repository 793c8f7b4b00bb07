// Reference counting for everything that lives in the scene graph.
//
// A Ref starts with one reference owned by whoever created it. Factories hand
// objects out autoreleased: the creator's reference moves into the current
// AutoreleasePool, which the director drains once at the end of every frame.
// Anything that wants to keep an object past that point retains it, usually
// through RefPtr. WeakPtr lets a holder ask whether an object it does not own
// still exists.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    /// Drops one reference; the object is deleted when the count reaches zero.
    void release();
    /// Hands one reference to the current autorelease pool. Returns this.
    Ref* autorelease();
    int referenceCount() const { return m_references; }

private:
    friend class WeakFlag;
    template <class T>
    friend class WeakPtr;
    // Shared with WeakPtrs; flipped to false by the destructor.
    std::shared_ptr<bool> aliveFlag();

    int m_references = 1;
    std::shared_ptr<bool> m_alive;
};

/// Owns one reference to a Ref for as long as it points to it.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : m_object(object) { retainObject(); }
    RefPtr(const RefPtr& other) : m_object(other.m_object) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : m_object(other.get()) {
        retainObject();
    }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) { return reset(other.m_object); }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseObject();
            m_object = std::exchange(other.m_object, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) { return reset(object); }
    RefPtr& operator=(std::nullptr_t) { return reset(nullptr); }

    /// Points to another object; safe when the old object owns the new one.
    RefPtr& reset(T* object = nullptr) {
        T* old = m_object;
        m_object = object;
        retainObject();
        if (old) {
            static_cast<Ref*>(old)->release();
        }
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const {
        assert(m_object && "RefPtr is empty; check it before use");
        return m_object;
    }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    operator T*() const { return m_object; }

private:
    void retainObject() {
        if (m_object) {
            static_cast<Ref*>(m_object)->retain();
        }
    }
    void releaseObject() {
        if (m_object) {
            static_cast<Ref*>(std::exchange(m_object, nullptr))->release();
        }
    }

    T* m_object = nullptr;
};

/// Makes an object with its creation reference autoreleased, the way every
/// factory of the engine and the game hands objects out.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

/// A non-owning pointer that knows when its object has been destroyed.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* object) { *this = object; }
    WeakPtr& operator=(T* object) {
        m_object = object;
        m_alive = object ? static_cast<Ref*>(object)->aliveFlag() : nullptr;
        return *this;
    }
    /// The object, or null when it is gone (or was never set).
    T* get() const { return (m_alive && *m_alive) ? m_object : nullptr; }
    bool expired() const { return get() == nullptr; }
    void reset() { *this = nullptr; }

private:
    T* m_object = nullptr;
    std::shared_ptr<bool> m_alive;
};

/// Collects autoreleased objects and releases them when drained. Pools nest:
/// the innermost live pool receives autoreleased objects.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void add(Ref* object) { m_objects.push_back(object); }
    /// Releases every object added so far, including those added while draining.
    void drain();
    std::size_t size() const { return m_objects.size(); }

    /// The innermost pool. There is always one: the process-wide base pool.
    static AutoreleasePool& current();

private:
    std::vector<Ref*> m_objects;
};

}  // namespace engine
