#pragma once

#include <utility>
#include <vector>

// A binary min-heap. How it settles ties decides which of two equal routes a unit takes, and with that what it runs
// into; the standard heap leaves that open.
template <class T> class PriorityQueue {
public:
    int Count() const { return static_cast<int>(_elements.size()); }
    // Keeps its memory, for the next search.
    void Clear() { _elements.clear(); }

    void Enqueue(T p_item, float p_priority)
    {
        _elements.push_back({std::move(p_item), p_priority});
        HeapifyUp(Count() - 1);
    }

    // The queue must not be empty.
    T Dequeue()
    {
        Swap(0, Count() - 1);
        T first = std::move(_elements.back().item);
        _elements.pop_back();
        HeapifyDown(0);
        return first;
    }

private:
    struct Element {
        T item;
        float priority;
    };

    bool Precedes(int p_a, int p_b) const { return _elements[p_a].priority < _elements[p_b].priority; }
    void Swap(int p_a, int p_b) { std::swap(_elements[p_a], _elements[p_b]); }

    void HeapifyUp(int p_index)
    {
        while (p_index > 0) {
            const int parent = (p_index - 1) / 2;
            if (!Precedes(p_index, parent))
                return;
            Swap(p_index, parent);
            p_index = parent;
        }
    }

    void HeapifyDown(int p_index)
    {
        for (const int count = Count();;) {
            const int left = 2 * p_index + 1;
            const int right = left + 1;
            int smallest = p_index;
            if (left < count && Precedes(left, smallest))
                smallest = left;
            if (right < count && Precedes(right, smallest))
                smallest = right;
            if (smallest == p_index)
                return;
            Swap(p_index, smallest);
            p_index = smallest;
        }
    }

    std::vector<Element> _elements;
};
