#pragma once
// Ordered, height-balanced trees in three shapes: TreeSet (key only), TreeMap (key and an
// 8-byte value) and TreeMap24 (key and a 16-byte value).
//
// Nodes never move or copy their element once inserted: insertion and erasure only relink
// nodes, so a pointer to a node stays valid until that node is erased.
//
// Pointer keys whose pointee has GetOrderSerial() (every Object::Base) are ordered by that
// serial, not by address, so that walking a tree is the same on every run. The serial of an
// object must not change while it is a key.
#include <compare>
#include <cstddef>
#include <functional>
#include <iterator>
#include <new>
#include <utility>

#include "system/MemoryAllocator.h"
#include "system/Types.h"

namespace Collection {

template <class K>
struct KeyLess {
    bool operator()(const K& a, const K& b) const { return a < b; }
};

template <class P>
    requires requires(const P* p) { { p->GetOrderSerial() } -> std::convertible_to<uint64>; }
struct KeyLess<P*> {
    bool operator()(const P* a, const P* b) const {
        const uint64 sa = a ? a->GetOrderSerial() : 0;
        const uint64 sb = b ? b->GetOrderSerial() : 0;
        if (sa != sb) return sa < sb;
        // Objects without a serial (0) fall back to address order among themselves.
        return std::less<const P*>()(a, b);
    }
};

// A key of two signed 32-bit integers, ordered by the first, then the second.
struct KeyPair {
    int32 first = 0;
    int32 second = 0;
    friend auto operator<=>(const KeyPair&, const KeyPair&) = default;
};

template <class K, class V>
struct MapElement {
    K key;
    V value;
};

namespace Detail {
template <class K>
struct SetKeyOf {
    static const K& Get(const K& element) { return element; }
};
template <class K, class V>
struct MapKeyOf {
    static const K& Get(const MapElement<K, V>& element) { return element.key; }
};
}  // namespace Detail

template <class Element, class Key, class KeyOf>
class TreeBase {
public:
    struct Node {
        Element element;   // the key is its first member
        Node* parent;
        Node* left;
        Node* right;
        int16 balance;     // height of the right subtree minus height of the left one
        int16 height;      // a leaf is 0, an absent subtree counts as -1
    };

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Element;
        using difference_type = std::ptrdiff_t;
        using pointer = Element*;
        using reference = Element&;

        Iterator() = default;
        explicit Iterator(Node* node) : m_node(node) {}
        Element& operator*() const { return m_node->element; }
        Element* operator->() const { return &m_node->element; }
        Iterator& operator++() {
            m_node = Next(m_node);
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            m_node = Next(m_node);
            return before;
        }
        bool operator==(const Iterator& other) const = default;
        Node* GetNode() const { return m_node; }

    private:
        Node* m_node = nullptr;
    };

    TreeBase() = default;
    TreeBase(const TreeBase&) = delete;
    TreeBase& operator=(const TreeBase&) = delete;
    TreeBase(TreeBase&& other) noexcept
        : m_root(std::exchange(other.m_root, nullptr)), m_count(std::exchange(other.m_count, 0)) {}
    TreeBase& operator=(TreeBase&& other) noexcept {
        if (this != &other) {
            Clear();
            m_root = std::exchange(other.m_root, nullptr);
            m_count = std::exchange(other.m_count, 0);
        }
        return *this;
    }
    ~TreeBase() { Clear(); }

    Node* GetRoot() const { return m_root; }
    int32 GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    Node* Find(const Key& key) const {
        KeyLess<Key> less;
        Node* node = m_root;
        while (node) {
            const Key& nodeKey = KeyOf::Get(node->element);
            if (less(key, nodeKey)) node = node->left;
            else if (less(nodeKey, key)) node = node->right;
            else return node;
        }
        return nullptr;
    }
    bool Contains(const Key& key) const { return Find(key) != nullptr; }

    // The node holding the element's key; a new node with a copy of the element when there is
    // none. An existing node is returned untouched. Null only when memory ran out.
    Node* FindOrInsert(const Element& element) {
        KeyLess<Key> less;
        const Key& key = KeyOf::Get(element);
        if (!m_root) {
            m_root = NewNode(element, nullptr);
            if (m_root) ++m_count;
            return m_root;
        }
        Node* node = m_root;
        for (;;) {
            const Key& nodeKey = KeyOf::Get(node->element);
            Node** child;
            if (less(key, nodeKey)) child = &node->left;
            else if (less(nodeKey, key)) child = &node->right;
            else return node;
            if (!*child) {
                Node* created = NewNode(element, node);
                if (!created) return nullptr;
                *child = created;
                ++m_count;
                RebalanceToRoot(node);
                return created;
            }
            node = *child;
        }
    }

    void EraseNode(Node* node) {
        --m_count;
        Node* parent = node->parent;
        if (node->left && node->right) {
            Node* s = node->left;
            while (s->right) s = s->right;
            Node* q = nullptr;
            if (s != node->left) {
                q = s->parent;
                q->right = s->left;
                if (s->left) s->left->parent = q;
                s->left = node->left;
                s->left->parent = s;
                Recompute(q);
            }
            s->right = node->right;
            s->right->parent = s;
            Replace(node, s);
            FreeNode(node);
            RebalanceToRoot(q ? q : s);
            return;
        }
        Node* child = node->right ? node->right : node->left;
        Replace(node, child);
        FreeNode(node);
        RebalanceToRoot(child ? child : parent);
    }

    // Erases the node with this key; false when there is none.
    bool Erase(const Key& key) {
        Node* node = Find(key);
        if (!node) return false;
        EraseNode(node);
        return true;
    }

    void Clear() {
        FreeSubtree(m_root);
        m_root = nullptr;
        m_count = 0;
    }

    // Post-order: left subtree, right subtree, then the node.
    static void FreeSubtree(Node* node) {
        if (!node) return;
        FreeSubtree(node->left);
        FreeSubtree(node->right);
        FreeNode(node);
    }

    static Node* NewNode(const Element& element, Node* parent) {
        void* memory = System::MemoryAllocator::MemAlloc(sizeof(Node), alignof(Node));
        if (!memory) return nullptr;
        return new (memory) Node{element, parent, nullptr, nullptr, 0, 0};
    }

    // Walks from node up to the root, recomputing and rotating where a side is two deeper.
    void RebalanceToRoot(Node* node) {
        while (node) {
            Node* parent = node->parent;
            Recompute(node);
            if (node->balance > 1 && node->right) {
                if (node->right->balance < 0) RotateRight(node->right);
                RotateLeft(node);
            }
            if (node->balance < -1 && node->left) {
                if (node->left->balance > 0) RotateLeft(node->left);
                RotateRight(node);
            }
            node = parent;
        }
    }

    Node* First() const {
        Node* node = m_root;
        if (node)
            while (node->left) node = node->left;
        return node;
    }
    static Node* Next(Node* node) {
        if (node->right) {
            node = node->right;
            while (node->left) node = node->left;
            return node;
        }
        while (node->parent && node->parent->right == node) node = node->parent;
        return node->parent;
    }

    Iterator begin() const { return Iterator(First()); }
    Iterator end() const { return Iterator(nullptr); }

private:
    static void FreeNode(Node* node) {
        node->~Node();
        System::MemoryAllocator::MemFree(node);
    }

    static void Recompute(Node* node) {
        const int32 lh = node->left ? node->left->height + 1 : 0;
        const int32 rh = node->right ? node->right->height + 1 : 0;
        node->height = int16(lh > rh ? lh : rh);
        node->balance = int16(rh - lh);
    }

    // Puts replacement (possibly null) where node hangs, under node's parent or as the root.
    void Replace(Node* node, Node* replacement) {
        Node* parent = node->parent;
        if (!parent) m_root = replacement;
        else if (parent->left == node) parent->left = replacement;
        else parent->right = replacement;
        if (replacement) replacement->parent = parent;
    }

    void RotateLeft(Node* n) {
        Node* r = n->right;
        Replace(n, r);
        n->right = r->left;
        if (r->left) r->left->parent = n;
        r->left = n;
        n->parent = r;
        Recompute(r->left);
        if (r->right) Recompute(r->right);
        Recompute(r);
    }

    void RotateRight(Node* n) {
        Node* l = n->left;
        Replace(n, l);
        n->left = l->right;
        if (l->right) l->right->parent = n;
        l->right = n;
        n->parent = l;
        Recompute(l->right);
        if (l->left) Recompute(l->left);
        Recompute(l);
    }

    Node* m_root = nullptr;
    int32 m_count = 0;
};

template <class K>
class TreeSet : public TreeBase<K, K, Detail::SetKeyOf<K>> {
public:
    using Base = TreeBase<K, K, Detail::SetKeyOf<K>>;
    using Node = typename Base::Node;
    Node* Insert(const K& key) { return this->FindOrInsert(key); }
};

template <class K, class V>
class TreeMap : public TreeBase<MapElement<K, V>, K, Detail::MapKeyOf<K, V>> {
public:
    using Base = TreeBase<MapElement<K, V>, K, Detail::MapKeyOf<K, V>>;
    using Node = typename Base::Node;
    using Base::FindOrInsert;
    Node* FindOrInsert(const K& key, const V& value) { return Base::FindOrInsert(MapElement<K, V>{key, value}); }
    // The value stored under key, or null.
    V* FindValue(const K& key) const {
        Node* node = this->Find(key);
        return node ? &node->element.value : nullptr;
    }
};

// The map whose value is a 16-byte record (a vector, two pointers ...).
template <class K, class V>
class TreeMap24 : public TreeMap<K, V> {
    static_assert(sizeof(V) <= 16, "TreeMap24 holds values of up to 16 bytes");
};

}  // namespace Collection
