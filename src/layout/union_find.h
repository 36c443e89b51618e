// The union-find that layouts count their pieces with: a table of parents in
// which a root is its own parent, halved on the way up as it is read.
#pragma once

#include <cstdint>

// The root of node's set.
inline std::int32_t FindRoot(std::int32_t* parent, std::int32_t node) {
    while (parent[node] != node) {
        parent[node] = parent[parent[node]];
        node = parent[node];
    }
    return node;
}

// The same in a table that is begun anew at each stamp: a node not met since
// the stamp changed is a set of its own.
inline std::int32_t FindStampedRoot(std::int32_t* parent, std::uint32_t* stamps, std::uint32_t stamp,
                                    std::int32_t node) {
    if (stamps[node] != stamp) {
        stamps[node] = stamp;
        parent[node] = node;
    }
    return FindRoot(parent, node);
}

// Joins the sets of a and b; false when they were one already.
inline bool JoinSets(std::int32_t* parent, std::int32_t a, std::int32_t b) {
    a = FindRoot(parent, a);
    b = FindRoot(parent, b);
    if (a == b) return false;
    parent[a] = b;
    return true;
}
