// Tiling a level of a finished layout again where that joins pieces: the
// pieces of the other levels are found once per level, and each tiling
// tried is joined to them through the cells above and below it.
#include "layout/piece_joining.h"

#include <cstring>
#include <initializer_list>

#include "layout/brick_sizes.h"
#include "layout/union_find.h"

namespace {

void MapOwners(const BrickLayout& layout, PieceJoining& j) {
    std::memset(j.owner, 0, sizeof j.owner);
    for (std::int32_t k = 0; k < layout.count; ++k) {
        const Block b = layout.bricks[k].block;
        const CellRect r = RectOf(b);
        for (int i = 0; i < r.w; ++i) {
            for (int m = 0; m < r.h; ++m) j.owner[b.Level()][r.x + i][r.y + m] = static_cast<std::uint16_t>(k + 1);
        }
    }
}

// Whether a brick may be tiled again: a box of the layout's own that holds
// model cells in their colour, each over a stud.
bool IsPlain(const PieceJoining& j, const LaidBrick& laid, const LayoutTarget& target) {
    if (laid.role != BrickRole::Model) return false;
    const Block b = laid.block;
    const int level = b.Level();
    const CellRect r = RectOf(b);
    for (int i = 0; i < r.w; ++i) {
        for (int m = 0; m < r.h; ++m) {
            const int x = r.x + i;
            const int y = r.y + m;
            if (!target.IsModel(level, x, y) || target.Colour(level, x, y) != b.Colour()) return false;
            if (level > 0 && j.owner[level - 1][x][y] == 0) return false;
        }
    }
    return true;
}

// The cells of the level's plain bricks, and the tiling of the bricks that
// stay. False when there is nothing to tile again, or when the cells tiled
// again allow no other tiling (no two neighbours of one colour).
bool PrepareCells(PieceJoining& j, const BrickLayout& layout, const LayoutTarget& target, int level,
                  std::uint8_t* plain) {
    std::memset(j.colour, -1, sizeof j.colour);
    j.pinned.Clear();
    j.current.Clear();
    int plainCount = 0;
    for (std::int32_t k = 0; k < layout.count; ++k) {
        const LaidBrick& laid = layout.bricks[k];
        plain[k] = 0;
        if (laid.block.Level() != level) continue;
        const CellRect r = RectOf(laid.block);
        if (IsPlain(j, laid, target)) {
            plain[k] = 1;
            plainCount += 1;
            for (int i = 0; i < r.w; ++i) {
                for (int m = 0; m < r.h; ++m) {
                    j.colour[r.x + i][r.y + m] = static_cast<std::int8_t>(laid.block.Colour());
                }
            }
        } else {
            j.pinned.Add(r, laid.block.Colour());
        }
    }
    if (plainCount == 0) return false;
    bool choice = false;
    for (int x = 0; x < GridSize && !choice; ++x) {
        for (int y = 0; y < GridSize && !choice; ++y) {
            const int c = j.colour[x][y];
            if (c < 0) continue;
            choice = (x + 1 < GridSize && j.colour[x + 1][y] == c) || (y + 1 < GridSize && j.colour[x][y + 1] == c);
        }
    }
    return choice;
}

// The level's bricks of the layout's own (the Model ones) to be given
// their place to the tiling of fewest bricks weighed for the level, in
// candidate, after the others. False when that tiling holds other cells.
bool PrepareFewest(PieceJoining& j, const BrickLayout& layout, int level, std::uint8_t* plain) {
    const LevelTiling& fewest = layout.fewest[level];
    j.pinned.Clear();
    std::int32_t cells = 0;
    for (std::int32_t k = 0; k < layout.count; ++k) {
        const LaidBrick& laid = layout.bricks[k];
        plain[k] = laid.block.Level() == level && laid.role == BrickRole::Model;
        if (laid.block.Level() != level) continue;
        const CellRect r = RectOf(laid.block);
        if (!plain[k]) {
            j.pinned.Add(r, laid.block.Colour());
            continue;
        }
        for (int i = 0; i < r.w; ++i) {
            for (int m = 0; m < r.h; ++m) {
                if (fewest.owner[r.x + i][r.y + m] == 0) return false;
            }
        }
        cells += r.w * r.h;
    }
    j.candidate.CopyFrom(j.pinned);
    for (std::int32_t k = 0; k < fewest.count; ++k) {
        const CellRect& r = fewest.rects[k];
        cells -= r.w * r.h;
        for (int i = 0; i < r.w; ++i) {
            for (int m = 0; m < r.h; ++m) {
                if (j.candidate.owner[r.x + i][r.y + m] != 0) return false;
            }
        }
        j.candidate.Add(r, fewest.colours[k]);
    }
    return cells == 0;
}

// Joins, in parent, the bricks that overlap from a level to the next, but
// for those on the level left out (-1: none); returns how many sets were
// joined.
std::int32_t JoinOverlaps(const PieceJoining& j, std::int32_t* parent, int leftOut) {
    std::int32_t joins = 0;
    for (int l = 0; l + 1 < LevelCount; ++l) {
        if (l == leftOut || l + 1 == leftOut) continue;
        for (int x = 0; x < GridSize; ++x) {
            for (int y = 0; y < GridSize; ++y) {
                const int a = j.owner[l][x][y];
                const int b = j.owner[l + 1][x][y];
                if (a != 0 && b != 0) joins += JoinSets(parent, a - 1, b - 1);
            }
        }
    }
    return joins;
}

// The tilings of the level as it is, and the pieces of the other levels.
void PrepareTilings(PieceJoining& j, const BrickLayout& layout, int level, const std::uint8_t* plain) {
    j.current.CopyFrom(j.pinned);
    for (std::int32_t k = 0; k < layout.count; ++k) {
        if (plain[k]) j.current.Add(RectOf(layout.bricks[k].block), layout.bricks[k].block.Colour());
    }

    // The pieces of the other levels, joined where their bricks overlap.
    std::int32_t others = 0;
    for (std::int32_t k = 0; k < layout.count; ++k) {
        j.parent[k] = k;
        others += layout.bricks[k].block.Level() != level;
    }
    j.otherPieces = others - JoinOverlaps(j, j.parent, level);
}

// The pieces of the whole layout: whole[k] is the root of brick k's.
void FindPieces(PieceJoining& j, const BrickLayout& layout) {
    for (std::int32_t k = 0; k < layout.count; ++k) j.whole[k] = k;
    JoinOverlaps(j, j.whole, -1);
}

// Whether two neighbouring cells tiled again, of one colour, lie in two
// pieces: otherwise every brick that a tiling of them can have lies in
// cells of one piece, whose bricks above and below are that piece's, and
// no tiling joins any.
bool PiecesMeet(PieceJoining& j, int level) {
    for (int x = 0; x < GridSize; ++x) {
        for (int y = 0; y < GridSize; ++y) {
            const int c = j.colour[x][y];
            if (c < 0) continue;
            const std::int32_t here = FindRoot(j.whole, j.owner[level][x][y] - 1);
            if (x + 1 < GridSize && j.colour[x + 1][y] == c &&
                FindRoot(j.whole, j.owner[level][x + 1][y] - 1) != here) {
                return true;
            }
            if (y + 1 < GridSize && j.colour[x][y + 1] == c &&
                FindRoot(j.whole, j.owner[level][x][y + 1] - 1) != here) {
                return true;
            }
        }
    }
    return false;
}

// Whether rectangle r holds only cells tiled again, of colour c, that the
// tiling leaves free.
bool Fits(const PieceJoining& j, const LevelTiling& t, const CellRect& r, int c) {
    if (!OnGrid(r)) return false;
    for (int i = 0; i < r.w; ++i) {
        for (int m = 0; m < r.h; ++m) {
            if (j.colour[r.x + i][r.y + m] != c || t.owner[r.x + i][r.y + m] != 0) return false;
        }
    }
    return true;
}

// The bricks of the level below under rectangle r, counted once each.
int BricksUnder(const PieceJoining& j, int level, const CellRect& r) {
    if (level == 0) return 0;
    std::uint16_t seen[8];
    int n = 0;
    for (int i = 0; i < r.w; ++i) {
        for (int m = 0; m < r.h; ++m) {
            const std::uint16_t below = j.owner[level - 1][r.x + i][r.y + m];
            bool known = below == 0;
            for (int k = 0; k < n && !known; ++k) known = seen[k] == below;
            if (!known) seen[n++] = below;
        }
    }
    return n;
}

// The cells tiled again, scanned as the layout scans a level (from corner,
// bit 0 the high x and bit 1 the high y, along y or x first, the bricks
// reaching away from the corner), after the bricks that stay. With a
// phase, the first cells of each run of cells along a line take bricks
// that end within them, so that the seams of the rest of the run fall that
// many cells further on.
void Scan(PieceJoining& j, int level, int corner, bool alongY, bool yLongFirst, bool stagger, int phase) {
    LevelTiling& t = j.candidate;
    t.CopyFrom(j.pinned);
    const CornerScan scan(corner, alongY);
    const BrickSize* sizes = yLongFirst ? longAlongYFirst : longAlongXFirst;
    for (int outer = 0; outer < GridSize; ++outer) {
        int run = 0;  // cells of the run before this one
        for (int inner = 0; inner < GridSize; ++inner, ++run) {
            int x = 0;
            int y = 0;
            scan.Cell(outer, inner, x, y);
            const int c = j.colour[x][y];
            if (c < 0) run = -1;
            if (c < 0 || t.owner[x][y] != 0) continue;
            CellRect chosen{0, 0, 0, 0};
            int chosenLinks = -1;
            for (int k = 0; k < SizeCount; ++k) {
                const BrickSize& s = sizes[k];
                if (chosenLinks >= 0 && s.w * s.h < chosen.w * chosen.h) break;
                if (run < phase && (alongY ? s.h : s.w) > phase - run) continue;
                const CellRect r = scan.BoxFrom(x, y, s.w, s.h);
                if (!Fits(j, t, r, c)) continue;
                const int links = stagger ? BricksUnder(j, level, r) : 0;
                if (links > chosenLinks) {
                    chosen = r;
                    chosenLinks = links;
                }
                if (!stagger) break;
            }
            // A 1 x 1 always fits at the cell itself, so every cell is held.
            t.Add(chosen, c);
        }
    }
}

// Seams of tiling t of the level that run on from the level below, and
// seams of the level above that run on from t: unit edges between two
// bricks over an edge between two bricks.
std::int32_t SeamsAround(const PieceJoining& j, int level, const LevelTiling& t) {
    const auto parted = [](std::uint16_t a, std::uint16_t b) { return a != 0 && b != 0 && a != b; };
    std::int32_t seams = 0;
    for (int x = 0; x < GridSize; ++x) {
        for (int y = 0; y < GridSize; ++y) {
            for (const int step : {0, 1}) {
                const int nx = x + (step == 0 ? 1 : 0);
                const int ny = y + step;
                if (nx >= GridSize || ny >= GridSize || !parted(t.owner[x][y], t.owner[nx][ny])) continue;
                seams += level > 0 && parted(j.owner[level - 1][x][y], j.owner[level - 1][nx][ny]);
                seams += level + 1 < LevelCount && parted(j.owner[level + 1][x][y], j.owner[level + 1][nx][ny]);
            }
        }
    }
    return seams;
}

// The layout with the level's plain bricks in place of the best tiling's.
void Replace(PieceJoining& j, BrickLayout& layout, int level, const std::uint8_t* plain) {
    std::int32_t n = 0;
    for (std::int32_t k = 0; k < layout.count; ++k) {
        if (!plain[k]) j.kept[n++] = layout.bricks[k];
    }
    for (std::int32_t k = j.pinned.count; k < j.best.count; ++k) {
        j.kept[n++] = LaidBrick{BrickBlock(j.best.rects[k], j.best.colours[k], level), BrickRole::Model};
    }
    std::memcpy(layout.bricks, j.kept, sizeof(LaidBrick) * static_cast<std::size_t>(n));
    layout.count = n;
}

}  // namespace

std::int32_t PieceJoining::PiecesWith(int level, const LevelTiling& t) {
    stamp += 1;
    std::int32_t unions = 0;
    const auto find = [this](std::int32_t node) { return FindStampedRoot(trialParent, trialStamp, stamp, node); };
    for (int x = 0; x < GridSize; ++x) {
        for (int y = 0; y < GridSize; ++y) {
            const int k = t.owner[x][y];
            if (k == 0) continue;
            for (const int l : {level - 1, level + 1}) {
                if (l < 0 || l >= LevelCount || owner[l][x][y] == 0) continue;
                const std::int32_t a = find(MaxLaidBricks + k - 1);
                const std::int32_t b = find(FindRoot(parent, owner[l][x][y] - 1));
                if (a != b) {
                    trialParent[a] = b;
                    unions += 1;
                }
            }
        }
    }
    return otherPieces + t.count - unions;
}

std::int32_t PieceJoining::Join(BrickLayout& layout, const LayoutTarget& target, std::int32_t spareBricks) {
    std::memset(trialStamp, 0, sizeof trialStamp);
    stamp = 0;
    std::int32_t added = 0;
    std::int32_t seamsSaved = 0;  // fewer seams running on than at the start
    for (int round = 0; round < 3; ++round) {
        bool joined = false;
        bool mapped = false;
        for (int level = 0; level < LevelCount; ++level) {
            if (!mapped) {
                MapOwners(layout, *this);
                FindPieces(*this, layout);
                mapped = true;
            }
            // Only where pieces meet can a tiling join them. Where they do
            // not, the level may still give back the bricks that the layout
            // spent on joins there, by the tiling of fewest bricks weighed
            // for it, where the pieces stay as they are.
            const bool scans = PrepareCells(*this, layout, target, level, plain) && PiecesMeet(*this, level);
            if (!scans && (layout.spent[level] == 0 || !PrepareFewest(*this, layout, level, plain))) continue;
            PrepareTilings(*this, layout, level, plain);
            std::int32_t bestPieces = PiecesWith(level, current);
            std::int32_t bestCount = current.count;
            const std::int32_t seams = SeamsAround(*this, level, current);
            std::int32_t bestSeams = seams;
            bool found = false;
            // Fewer pieces, or as many with fewer bricks, then fewer seams
            // running on; never more of those in all than the layout had.
            weighed[0] = current.key;
            weighedCount = 1;
            const auto weigh = [&]() {
                if (candidate.count - current.count > spareBricks - added) return;
                for (std::int32_t k = 0; k < weighedCount; ++k) {
                    if (weighed[k] == candidate.key) return;
                }
                if (weighedCount < static_cast<std::int32_t>(sizeof weighed / sizeof weighed[0])) {
                    weighed[weighedCount++] = candidate.key;
                }
                const std::int32_t pieces = PiecesWith(level, candidate);
                if (pieces > bestPieces || (pieces == bestPieces && candidate.count > bestCount)) return;
                const std::int32_t candidateSeams = SeamsAround(*this, level, candidate);
                if (candidateSeams - seams > seamsSaved) return;
                if (pieces == bestPieces && candidate.count == bestCount && (!found || candidateSeams >= bestSeams)) {
                    return;
                }
                best.CopyFrom(candidate);
                bestPieces = pieces;
                bestCount = candidate.count;
                bestSeams = candidateSeams;
                found = true;
            };
            if (!scans) weigh();
            for (int corner = 0; corner < (scans ? 4 : 0); ++corner) {
                for (int axis = 0; axis < 2; ++axis) {
                    for (int turn = 0; turn < 2; ++turn) {
                        for (int phase = 0; phase < 4; ++phase) {
                            Scan(*this, level, corner, axis != 0, turn != 0, false, phase);
                            weigh();
                        }
                    }
                }
                Scan(*this, level, corner, false, false, true, 0);
                weigh();
            }
            if (!found) continue;
            added += best.count - current.count;
            layout.spent[level] = 0;
            seamsSaved -= bestSeams - seams;
            Replace(*this, layout, level, plain);
            mapped = false;
            joined = true;
        }
        if (!joined) break;
    }
    return added;
}
