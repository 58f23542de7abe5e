#pragma once

#include <algorithm>
#include <memory>
#include <vector>

// Pointers to components that somebody else owns and may delete at any time. A component
// that died is dropped before the list is walked, so the walk never touches it.
template <typename Component>
class CLE_LiveComponents {
public:
    // False when the component is listed already.
    bool Add(Component* component)
    {
        if (!component || Contains(component))
            return false;
        entries_.push_back({component, component->get_life_token()});
        return true;
    }

    void Remove(const Component* component)
    {
        std::erase_if(entries_, [component](const Entry& entry) { return entry.component == component; });
    }

    bool Contains(const Component* component)
    {
        DropDead();
        return std::any_of(entries_.begin(), entries_.end(),
                           [component](const Entry& entry) { return entry.component == component; });
    }

    std::size_t Size()
    {
        DropDead();
        return entries_.size();
    }

    // Calls `visit` for each living component in the order added. A component deleted
    // during the walk is not visited afterwards.
    template <typename Visitor>
    void ForEach(Visitor visit)
    {
        DropDead();
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) {
            if (!entry.life.expired())
                visit(entry.component);
        }
    }

    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Component* component;
        std::weak_ptr<void> life;
    };

    void DropDead()
    {
        std::erase_if(entries_, [](const Entry& entry) { return entry.life.expired(); });
    }

    std::vector<Entry> entries_;
};
