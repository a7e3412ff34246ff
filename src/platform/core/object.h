// Identity of scene things, and weak handles that read as empty once their object is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace ulvo {

// Index into the object table plus a generation; index 0 is the empty id.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr uint64_t Key() const { return (uint64_t(index) << 32) | generation; }
};

class Object;

// Generation-checked table behind every handle. Main thread only.
class ObjectTable {
public:
    static ObjectId Register(Object* object);
    // Makes every existing handle to the id read as empty; the slot stays taken until Release.
    static void Invalidate(ObjectId id);
    static void Release(ObjectId id);
    static Object* Resolve(ObjectId id);
    static size_t LiveCount();
};

// Base of GameObject and Component: a stable identity for handles.
class Object {
public:
    Object() : id_(ObjectTable::Register(this)) {}
    // A copy is a new object with its own identity.
    Object(const Object&) : id_(ObjectTable::Register(this)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { ObjectTable::Release(id_); }

    ObjectId Id() const { return id_; }
    // False once a destroy was requested.
    bool IsAlive() const { return ObjectTable::Resolve(id_) == this; }

protected:
    void InvalidateHandles() { ObjectTable::Invalidate(id_); }

private:
    ObjectId id_;
};

// A weak reference that is safe to hold across frames: Get() is null once the object is destroyed.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* object) : id_(object ? object->Id() : ObjectId{}) {}
    template <typename U>
    Handle(const Handle<U>& other) : id_(other.Id()) {
        static_assert(std::is_base_of_v<T, U>);
    }

    T* Get() const { return static_cast<T*>(ObjectTable::Resolve(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }

private:
    ObjectId id_;
};

}  // namespace ulvo
