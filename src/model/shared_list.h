#pragma once

#include <memory>
#include <vector>

// A list that its copies share. It starts out null, and reads as empty while it is.
template <class T> class SharedList {
public:
    bool IsNull() const { return !_items; }
    // Leaves the old list to the copies and starts an empty one.
    void Create() { _items = std::make_shared<std::vector<T>>(); }
    void SetNull() { _items.reset(); }

    size_t size() const { return _items ? _items->size() : 0; }
    bool empty() const { return size() == 0; }
    T* begin() { return _items ? _items->data() : nullptr; }
    T* end() { return begin() + size(); }
    const T* begin() const { return _items ? _items->data() : nullptr; }
    const T* end() const { return begin() + size(); }
    const T& operator[](size_t p_index) const { return (*_items)[p_index]; }
    const T& front() const { return _items->front(); }
    const T& back() const { return _items->back(); }

    void push_back(T p_item) { Items().push_back(std::move(p_item)); }
    void resize(size_t p_size) { Items().resize(p_size); }

    // For any other change. Creates the list when it is null.
    std::vector<T>& Items()
    {
        if (!_items)
            Create();
        return *_items;
    }

private:
    std::shared_ptr<std::vector<T>> _items;
};
