#include "engine/Ref.h"

namespace engine {

namespace {
// Never destroyed: the base pool and whatever it still holds stay reachable
// until the process is gone, whatever order static objects die in.
std::vector<AutoreleasePool*>& poolStack() {
    static auto* stack = new std::vector<AutoreleasePool*>();
    return *stack;
}
}  // namespace

Ref::~Ref() {
    assert((m_references == 0 || m_references == 1) &&
           "Ref deleted while still referenced; release it instead of deleting");
    if (m_alive) {
        *m_alive = false;
    }
}

void Ref::retain() {
    assert(m_references > 0 && "retain() on an object that is being destroyed");
    ++m_references;
}

void Ref::release() {
    assert(m_references > 0 && "release() called more often than retain()");
    if (--m_references == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

std::shared_ptr<bool> Ref::aliveFlag() {
    if (!m_alive) {
        m_alive = std::make_shared<bool>(true);
    }
    return m_alive;
}

AutoreleasePool::AutoreleasePool() {
    poolStack().push_back(this);
}

AutoreleasePool::~AutoreleasePool() {
    drain();
    auto& stack = poolStack();
    if (!stack.empty() && stack.back() == this) {
        stack.pop_back();
    }
}

void AutoreleasePool::drain() {
    // Releasing may autorelease more objects into this pool; keep going until
    // it is empty.
    while (!m_objects.empty()) {
        std::vector<Ref*> batch;
        batch.swap(m_objects);
        for (Ref* object : batch) {
            object->release();
        }
    }
}

AutoreleasePool& AutoreleasePool::current() {
    auto& stack = poolStack();
    if (stack.empty()) {
        // The base pool lives for the whole process; it is created on first
        // use and registers itself on the stack.
        new AutoreleasePool();
    }
    return *stack.back();
}

}  // namespace engine
