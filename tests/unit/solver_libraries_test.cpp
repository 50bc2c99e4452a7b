// The external ordering libraries the sparse solver calls (METIS and
// SPOOLES) are linked into both programs, kelvora and kelvora32, and order a
// small graph to a valid permutation.
#include <gtest/gtest.h>

#include <metis.h>

#include <algorithm>
#include <numeric>
#include <vector>

extern "C" {
#include <ETree.h>
#include <Graph.h>
#include <IV.h>
#include <IVL.h>
#include <misc.h>
}

namespace kelvora {
namespace {

// The five-point grid of n x n vertices, neighbours in ascending order.
std::vector<std::vector<int>> grid_graph(int n) {
    std::vector<std::vector<int>> adj(static_cast<std::size_t>(n * n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            auto& a = adj[static_cast<std::size_t>(i * n + j)];
            if (i > 0) a.push_back((i - 1) * n + j);
            if (j > 0) a.push_back(i * n + j - 1);
            if (j + 1 < n) a.push_back(i * n + j + 1);
            if (i + 1 < n) a.push_back((i + 1) * n + j);
        }
    return adj;
}

bool is_permutation_of_iota(std::vector<int> p) {
    std::sort(p.begin(), p.end());
    std::vector<int> id(p.size());
    std::iota(id.begin(), id.end(), 0);
    return p == id;
}

TEST(SolverLibraries, MetisNestedDissectionGivesAPermutation) {
    const auto adj = grid_graph(5);
    std::vector<idx_t> xadj{0}, adjncy;
    for (const auto& a : adj) {
        adjncy.insert(adjncy.end(), a.begin(), a.end());
        xadj.push_back(static_cast<idx_t>(adjncy.size()));
    }
    idx_t nvtxs = static_cast<idx_t>(adj.size());
    std::vector<idx_t> perm(adj.size()), iperm(adj.size());
    ASSERT_EQ(METIS_NodeND(&nvtxs, xadj.data(), adjncy.data(), nullptr, nullptr, perm.data(),
                           iperm.data()),
              METIS_OK);
    EXPECT_TRUE(is_permutation_of_iota(std::vector<int>(perm.begin(), perm.end())));
    for (std::size_t k = 0; k < perm.size(); ++k)
        EXPECT_EQ(iperm[static_cast<std::size_t>(perm[k])], static_cast<idx_t>(k));
}

TEST(SolverLibraries, SpoolesMinimumDegreeGivesAPermutation) {
    const auto adj = grid_graph(5);
    const int nvtx = static_cast<int>(adj.size());
    IVL* lists = IVL_new();
    IVL_init1(lists, IVL_CHUNKED, nvtx);
    int nedges = 0;
    for (int v = 0; v < nvtx; ++v) {
        // SPOOLES adjacency lists hold the vertex itself as well.
        std::vector<int> a = adj[static_cast<std::size_t>(v)];
        a.push_back(v);
        std::sort(a.begin(), a.end());
        IVL_setList(lists, v, static_cast<int>(a.size()), a.data());
        nedges += static_cast<int>(a.size());
    }
    Graph* graph = Graph_new();
    Graph_init2(graph, 0, nvtx, 0, nedges, nvtx, nedges, lists, nullptr, nullptr);
    ETree* tree = orderViaMMD(graph, 7, 0, nullptr);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(ETree_nvtx(tree), nvtx);
    IV* old_to_new = ETree_oldToNewVtxPerm(tree);
    std::vector<int> perm(IV_entries(old_to_new), IV_entries(old_to_new) + IV_size(old_to_new));
    EXPECT_TRUE(is_permutation_of_iota(perm));
    IV_free(old_to_new);
    ETree_free(tree);
    Graph_free(graph);  // frees the lists too
}

}  // namespace
}  // namespace kelvora
