#pragma once

#include <concepts>
#include <memory>

// The base of whatever a Handle can point at, and of whatever can own routines and delayed calls.
class Tracked {
public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    bool IsDestroyed() const { return !*_alive; }

protected:
    Tracked() = default;
    ~Tracked() { MarkDestroyed(); }

    // Handles read null from now on, although the object's memory may be freed later.
    void MarkDestroyed() { *_alive = false; }

private:
    template <class> friend class Handle;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// A pointer that reads null once its object is destroyed. T need be complete only where a handle is set.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p_object) : _object(p_object)
    {
        if (p_object)
            _alive = static_cast<const Tracked*>(p_object)->_alive;
    }

    T* Get() const { return _object && *_alive ? _object : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

private:
    T* _object = nullptr;
    std::shared_ptr<bool> _alive;
};
