// The two layouts, level by level from the bottom: the plain greedy scan,
// and the weighed layout that bridges, tiles each level several ways and
// holds what is left from beneath.
#include "layout/brick_layout.h"

#include <cstring>

#include "base/assert.h"
#include "layout/brick_sizes.h"
#include "layout/union_find.h"
#include "model/draw_order.h"

namespace {

using Work = BrickLayout::Work;

constexpr std::int32_t BrickNodes = MaxLaidBricks;  // piece nodes of bricks start here
constexpr int NoColour = -1;

// --- the working state's questions ---

bool FreeAt(const Work& w, int level, int x, int y) {
    return w.owner[level][x][y] == 0 && (w.base == nullptr || w.base->layers[level].grid[x][y] == 0);
}

bool StudUnder(const Work& w, int level, int x, int y) {
    if (level == 0) return true;
    return w.owner[level - 1][x][y] != 0 || (w.base != nullptr && CellAt(w.base->layers[level - 1], x, y) == 'o');
}

// The piece node of what covers the cell, or -1.
std::int32_t NodeAt(const Work& w, int level, int x, int y) {
    if (level < 0 || level >= LevelCount) return -1;
    if (w.owner[level][x][y] != 0) return BrickNodes + w.owner[level][x][y] - 1;
    if (w.base != nullptr && w.base->layers[level].grid[x][y] != 0) {
        return level * MaxLevelBlocks + w.base->layers[level].grid[x][y] - 1;
    }
    return -1;
}

std::int32_t Find(Work& w, std::int32_t node) { return FindRoot(w.parent, node); }

void Join(Work& w, std::int32_t a, std::int32_t b) { JoinSets(w.parent, a, b); }

// The same for a tiling under trial, over the pieces' roots.
std::int32_t TrialFind(Work& w, std::int32_t node) {
    return FindStampedRoot(w.trialParent, w.trialStamp, w.stamp, node);
}

// --- what a level holds ---

bool IsModelCell(const Work& w, int level, int x, int y) {
    return w.target->IsModel(level, x, y) && FreeAt(w, level, x, y);
}

// A model cell that may take a brick of any colour.
bool TakesAnyColour(const Work& w, int level, int x, int y) {
    return w.options.insideFreedom && w.target->IsHidden(level, x, y);
}

bool Fillable(const Work& w, int level, int x, int y) {
    return w.options.insideFreedom && w.target->IsInside(level, x, y) && FreeAt(w, level, x, y);
}

// The colour of a brick on rect r of a level in a tiling, or NoColour when
// it does not fit: every cell free in the tiling and the model, and a model
// cell in one colour; with freedom, also fillable cells and model cells
// nobody sees, whatever their colour (then the brick takes the colour of
// the cells that are seen, or else of want, or else of its first cell).
int FitColour(const Work& w, int level, const LevelTiling& tiling, const CellRect& r, bool freedom, int want) {
    if (!OnGrid(r)) return NoColour;
    int colour = NoColour;
    int first = NoColour;
    for (int i = 0; i < r.w; ++i) {
        for (int j = 0; j < r.h; ++j) {
            const int x = r.x + i;
            const int y = r.y + j;
            if (tiling.owner[x][y] != 0) return NoColour;
            if (IsModelCell(w, level, x, y)) {
                const int c = w.target->Colour(level, x, y);
                if (first == NoColour) first = c;
                if (freedom && TakesAnyColour(w, level, x, y)) continue;
                if (colour != NoColour && colour != c) return NoColour;
                colour = c;
            } else if (!freedom || !Fillable(w, level, x, y)) {
                return NoColour;
            }
        }
    }
    if (colour != NoColour) return colour;
    return want != NoColour ? want : first;
}

// The place of a box's size in longAlongXFirst, and its bit in Work::fits.
int SizeIndex(int w, int h) {
    static constexpr std::int8_t places[5][5] = {
        {-1, -1, -1, -1, -1}, {-1, 7, 6, -1, -1}, {-1, 5, 4, 3, 1}, {-1, -1, 2, -1, -1}, {-1, -1, 0, -1, -1}};
    VIMO_ASSERT(places[w][h] >= 0);
    return places[w][h];
}

int SizeBit(int w, int h) { return 1 << SizeIndex(w, h); }

// Maps the level for its tilings (Work::mappedLevel and what follows it).
// A box fits where each of its rows begins a run along x of free model
// cells of one colour, as long as the box, in the colour of the first row.
void MapLevel(Work& w, int level) {
    std::uint8_t run[GridSize][GridSize];
    for (int y = 0; y < GridSize; ++y) {
        for (int x = GridSize - 1; x >= 0; --x) {
            if (!IsModelCell(w, level, x, y)) {
                run[x][y] = 0;
            } else if (x + 1 < GridSize && run[x + 1][y] != 0 &&
                       w.target->Colour(level, x + 1, y) == w.target->Colour(level, x, y)) {
                run[x][y] = static_cast<std::uint8_t>(run[x + 1][y] < 4 ? run[x + 1][y] + 1 : 4);
            } else {
                run[x][y] = 1;
            }
        }
    }
    for (int x = 0; x < GridSize; ++x) {
        for (int y = 0; y < GridSize; ++y) {
            std::uint8_t bits = 0;
            for (const BrickSize& s : longAlongXFirst) {
                if (x + s.w > GridSize || y + s.h > GridSize) continue;
                bool fits = true;
                for (int j = 0; j < s.h && fits; ++j) {
                    fits = run[x][y + j] >= s.w && w.target->Colour(level, x, y + j) == w.target->Colour(level, x, y);
                }
                if (fits) bits = static_cast<std::uint8_t>(bits | SizeBit(s.w, s.h));
            }
            w.fits[x][y] = bits;
            w.modelCells[x][y] = IsModelCell(w, level, x, y);
            w.starts[x][y] = w.modelCells[x][y] && StudUnder(w, level, x, y);
            w.below[x][y] = NodeAt(w, level - 1, x, y);
            w.belowRoot[x][y] = w.below[x][y] < 0 ? -1 : Find(w, w.below[x][y]);
        }
    }
    // With freedom: every cell a free model cell, those seen of one colour.
    w.freedomFits = false;
    for (int x = 0; x < GridSize; ++x) {
        for (int y = 0; y < GridSize; ++y) {
            std::uint8_t bits = 0;
            for (int k = 0; k < SizeCount && w.freeTilings && w.options.insideFreedom; ++k) {
                const BrickSize& s = longAlongXFirst[k];
                if (x + s.w > GridSize || y + s.h > GridSize) continue;
                int colour = NoColour;
                bool fits = true;
                for (int i = 0; i < s.w && fits; ++i) {
                    for (int j = 0; j < s.h && fits; ++j) {
                        if (!IsModelCell(w, level, x + i, y + j)) {
                            fits = false;
                        } else if (!w.target->IsHidden(level, x + i, y + j)) {
                            const int c = w.target->Colour(level, x + i, y + j);
                            fits = colour == NoColour || colour == c;
                            colour = c;
                        }
                    }
                }
                if (!fits) continue;
                bits = static_cast<std::uint8_t>(bits | SizeBit(s.w, s.h));
                w.freeColour[x][y][k] =
                    static_cast<std::uint8_t>(colour != NoColour ? colour : w.target->Colour(level, x, y));
            }
            w.freeFits[x][y] = bits;
            w.freedomFits = w.freedomFits || bits != w.fits[x][y];
        }
    }
    for (int corner = 0; corner < 4; ++corner) {
        for (int x = 0; x < GridSize; ++x) {
            for (int y = 0; y < GridSize; ++y) {
                std::uint8_t bits = 0;
                std::uint8_t freeBits = 0;
                for (const BrickSize& s : longAlongXFirst) {
                    const int lx = (corner & 1) != 0 ? x - s.w + 1 : x;
                    const int ly = (corner & 2) != 0 ? y - s.h + 1 : y;
                    if (lx < 0 || ly < 0) continue;
                    const int bit = SizeBit(s.w, s.h);
                    bits = static_cast<std::uint8_t>(bits | (w.fits[lx][ly] & bit));
                    freeBits = static_cast<std::uint8_t>(freeBits | (w.freeFits[lx][ly] & bit));
                }
                w.fitsFrom[corner][x][y] = bits;
                w.freeFitsFrom[corner][x][y] = freeBits;
            }
        }
    }
    w.onlyOnes = true;
    for (int x = 0; x < GridSize && w.onlyOnes; ++x) {
        for (int y = 0; y < GridSize && w.onlyOnes; ++y) w.onlyOnes = (w.fits[x][y] & ~SizeBit(1, 1)) == 0;
    }
    w.mappedLevel = level;
}

// FitColour without freedom, on the level mapped.
int FitPlain(const Work& w, int level, const LevelTiling& tiling, const CellRect& r) {
    VIMO_ASSERT(level == w.mappedLevel);
    if (!OnGrid(r) || (w.fits[r.x][r.y] & SizeBit(r.w, r.h)) == 0) return NoColour;
    for (int i = 0; i < r.w; ++i) {
        for (int j = 0; j < r.h; ++j) {
            if (tiling.owner[r.x + i][r.y + j] != 0) return NoColour;
        }
    }
    return w.target->Colour(level, r.x, r.y);
}

bool Supported(const Work& w, int level, const CellRect& r) {
    for (int i = 0; i < r.w; ++i) {
        for (int j = 0; j < r.h; ++j) {
            if (StudUnder(w, level, r.x + i, r.y + j)) return true;
        }
    }
    return false;
}

// The free model cells of r on the level mapped.
int CountModelCells(const Work& w, [[maybe_unused]] int level, const CellRect& r) {
    VIMO_ASSERT(level == w.mappedLevel);
    int n = 0;
    for (int i = 0; i < r.w; ++i) {
        for (int j = 0; j < r.h; ++j) n += w.modelCells[r.x + i][r.y + j];
    }
    return n;
}

// The distinct nodes under a rect, into nodes (room for 8), and with roots
// their pieces' roots beside them; returns how many.
int NodesUnder(const Work& w, [[maybe_unused]] int level, const CellRect& r, std::int32_t* nodes,
               std::int32_t* roots = nullptr) {
    VIMO_ASSERT(level == w.mappedLevel);
    int n = 0;
    for (int i = 0; i < r.w; ++i) {
        for (int j = 0; j < r.h; ++j) {
            const std::int32_t node = w.below[r.x + i][r.y + j];
            if (node < 0) continue;
            bool seen = false;
            for (int k = 0; k < n && !seen; ++k) seen = nodes[k] == node;
            if (seen) continue;
            if (roots != nullptr) roots[n] = w.belowRoot[r.x + i][r.y + j];
            nodes[n++] = node;
        }
    }
    return n;
}

// A base block joins what is under it only through its studs.
bool JoinsThrough(const Work& w, int level, int x, int y, std::int32_t node) {
    if (node >= BrickNodes) return true;
    return CellAt(w.base->layers[level], x, y) == 'o';
}

// --- bricks ---

std::int32_t AddBrick(BrickLayout& layout, Block block, BrickRole role) {
    Work& w = layout.work;
    const std::int32_t number = layout.count++;
    layout.bricks[number] = LaidBrick{block, role};
    const std::int32_t node = BrickNodes + number;
    w.parent[node] = node;
    const CellRect r = RectOf(block);
    const int level = block.Level();
    for (int i = 0; i < r.w; ++i) {
        for (int j = 0; j < r.h; ++j) {
            const int x = r.x + i;
            const int y = r.y + j;
            w.owner[level][x][y] = static_cast<std::uint16_t>(number + 1);
            const std::int32_t below = NodeAt(w, level - 1, x, y);
            if (below >= 0 && JoinsThrough(w, level - 1, x, y, below)) Join(w, node, below);
            const std::int32_t above = NodeAt(w, level + 1, x, y);
            if (above >= 0) Join(w, node, above);
        }
    }
    return number;
}

void Commit(BrickLayout& layout, int level, const LevelTiling& tiling) {
    for (std::int32_t k = 0; k < tiling.count; ++k) {
        AddBrick(layout, BrickBlock(tiling.rects[k], tiling.colours[k], level), BrickRole::Model);
    }
}

void Start(BrickLayout& layout, const LayoutTarget& target, const LayoutOptions& options, const Model* base) {
    Work& w = layout.work;
    layout.count = 0;
    layout.supportedCells = 0;
    layout.leftOut = 0;
    std::memset(layout.spent, 0, sizeof layout.spent);
    w.target = &target;
    w.base = base;
    w.options = options;
    std::memset(w.owner, 0, sizeof w.owner);
    for (std::int32_t n = 0; n < 2 * MaxLaidBricks; ++n) w.parent[n] = n;
    std::memset(w.trialStamp, 0, sizeof w.trialStamp);
    w.stamp = 0;
    w.brickSavings = 0;
    if (base == nullptr) return;
    for (int level = 1; level < LevelCount; ++level) {
        const ModelLayer& layer = base->layers[level];
        for (int x = 0; x < GridSize; ++x) {
            for (int y = 0; y < GridSize; ++y) {
                if (layer.grid[x][y] == 0) continue;
                const std::int32_t below = NodeAt(w, level - 1, x, y);
                if (below >= 0 && JoinsThrough(w, level - 1, x, y, below)) {
                    Join(w, level * MaxLevelBlocks + layer.grid[x][y] - 1, below);
                }
            }
        }
    }
}

// --- judging a tiling ---

void Judge(Work& w, int level, LevelTiling& t) {
    VIMO_ASSERT(level == w.mappedLevel);
    t.held = 0;
    t.merges = 0;
    t.links = 0;
    t.seams = 0;
    w.stamp += 1;
    for (std::int32_t k = 0; k < t.count; ++k) {
        t.held += CountModelCells(w, level, t.rects[k]);
        if (level == 0) continue;
        // The bricks under it, each once, and their pieces.
        const CellRect& r = t.rects[k];
        std::int32_t nodes[8];
        std::int32_t roots[8];
        const int n = NodesUnder(w, level, r, nodes, roots);
        t.links += n;
        std::int32_t joined = -1;
        for (int m = 0; m < n; ++m) {
            const std::int32_t root = TrialFind(w, roots[m]);
            if (joined < 0) {
                joined = root;
            } else if (root != joined) {
                w.trialParent[root] = joined;
                t.merges += 1;
            }
        }
    }
    if (level == 0) return;
    for (int x = 0; x < GridSize; ++x) {
        for (int y = 0; y < GridSize; ++y) {
            const int here = t.owner[x][y];
            if (here == 0) continue;
            const std::int32_t below = w.below[x][y];
            if (below < 0) continue;
            if (x + 1 < GridSize && t.owner[x + 1][y] != 0 && t.owner[x + 1][y] != here) {
                const std::int32_t next = w.below[x + 1][y];
                t.seams += next >= 0 && next != below;
            }
            if (y + 1 < GridSize && t.owner[x][y + 1] != 0 && t.owner[x][y + 1] != here) {
                const std::int32_t next = w.below[x][y + 1];
                t.seams += next >= 0 && next != below;
            }
        }
    }
}

// --- the scans ---

// The plain greedy scan of a level: raster order from cell (0, 0), the
// largest box that fits with its lowest corner at the cell and stands on
// a stud; cells where none does are left, or, overSupports, given the
// largest box that fits, as the greedy layout does over the supports it
// puts under them. It may start from the bricks pinned over supports, as
// every other tiling of the level does.
void ScanGreedy(Work& w, int level, bool overSupports, bool pinned, LevelTiling& t) {
    if (pinned) {
        t.CopyFrom(w.pinned);
    } else {
        t.Clear();
    }
    for (int y = 0; y < GridSize; ++y) {
        for (int x = 0; x < GridSize; ++x) {
            if (t.owner[x][y] != 0 || !IsModelCell(w, level, x, y)) continue;
            for (int pass = 0; pass < (overSupports ? 2 : 1); ++pass) {
                bool placed = false;
                for (const BrickSize& s : longAlongXFirst) {
                    const CellRect r{static_cast<std::int8_t>(x), static_cast<std::int8_t>(y), s.w, s.h};
                    const int colour = FitPlain(w, level, t, r);
                    if (colour != NoColour && (pass > 0 || Supported(w, level, r))) {
                        t.Add(r, colour);
                        placed = true;
                        break;
                    }
                }
                if (placed) break;
            }
        }
    }
}

// A scan of the cells left after bridging: from corner (bit 0: from the
// high x, bit 1: from the high y), along y or x first, with the bricks
// reaching away from the corner. The largest brick that fits is taken,
// either turn of the long ones first; or, when staggering, of the largest
// that fit the one that rests on most bricks below.
// With a phase, the first cells of each line along the scan take bricks
// that end within them, so that the seams of the rest fall that many cells
// further on. With freedom, the cells nobody sees take any colour.
void Scan(Work& w, int level, int corner, bool alongY, bool yLongFirst, bool stagger, int phase, bool freedom,
          LevelTiling& t) {
    t.CopyFrom(w.bridged);
    const CornerScan scan(corner, alongY);
    const BrickSize* sizes = yLongFirst ? longAlongYFirst : longAlongXFirst;
    for (int outer = 0; outer < GridSize; ++outer) {
        for (int inner = 0; inner < GridSize; ++inner) {
            int x = 0;
            int y = 0;
            scan.Cell(outer, inner, x, y);
            if (t.owner[x][y] != 0 || !w.starts[x][y]) continue;
            const std::uint8_t fitting = (freedom ? w.freeFitsFrom : w.fitsFrom)[corner][x][y];
            CellRect chosen{0, 0, 0, 0};
            int chosenColour = NoColour;
            int chosenLinks = -1;
            for (int k = 0; k < SizeCount; ++k) {
                const BrickSize& s = sizes[k];
                if (chosenColour != NoColour && s.w * s.h < chosen.w * chosen.h) break;
                if ((fitting & SizeBit(s.w, s.h)) == 0) continue;
                if (inner < phase && (alongY ? s.h : s.w) > phase - inner) continue;
                const CellRect r = scan.BoxFrom(x, y, s.w, s.h);
                // The map says that it fits the level; the tiling decides.
                bool free = true;
                for (int i = 0; i < r.w && free; ++i) {
                    for (int j = 0; j < r.h && free; ++j) free = t.owner[r.x + i][r.y + j] == 0;
                }
                if (!free) continue;
                const int colour =
                    freedom ? w.freeColour[r.x][r.y][SizeIndex(r.w, r.h)] : w.target->Colour(level, r.x, r.y);
                if (!stagger) {
                    chosen = r;
                    chosenColour = colour;
                    break;
                }
                std::int32_t nodes[8];
                const int links = NodesUnder(w, level, r, nodes);
                if (links > chosenLinks) {
                    chosen = r;
                    chosenColour = colour;
                    chosenLinks = links;
                }
            }
            if (chosenColour != NoColour) t.Add(chosen, chosenColour);
        }
    }
}

// --- bridging ---

// How many bricks could hold cell (x, y) of the level, each fitting with
// freedom and standing on a stud; best gets the one that holds most of the
// cells over no stud, then most model cells, then fills least.
int ReachOf(Work& w, int level, const LevelTiling& t, int x, int y, CellRect* best, int* bestColour) {
    int options = 0;
    int bestScore = -1;
    const int want = w.target->Colour(level, x, y);
    for (const BrickSize& s : longAlongXFirst) {
        for (int dx = 0; dx < s.w; ++dx) {
            for (int dy = 0; dy < s.h; ++dy) {
                const CellRect r{static_cast<std::int8_t>(x - dx), static_cast<std::int8_t>(y - dy), s.w, s.h};
                const int colour = FitColour(w, level, t, r, true, want);
                if (colour == NoColour || !Supported(w, level, r)) continue;
                options += 1;
                if (best == nullptr) continue;
                int over = 0;
                int cells = 0;
                for (int i = 0; i < r.w; ++i) {
                    for (int j = 0; j < r.h; ++j) {
                        const int cx = r.x + i;
                        const int cy = r.y + j;
                        if (!IsModelCell(w, level, cx, cy)) continue;
                        cells += 1;
                        over += !StudUnder(w, level, cx, cy);
                    }
                }
                const int score = over * 4096 + cells * 64 + (64 - (r.w * r.h - cells));
                if (score > bestScore) {
                    bestScore = score;
                    *best = r;
                    *bestColour = colour;
                }
            }
        }
    }
    return options;
}

// The cells over no stud, each held by a brick that bridges to one, the
// cell with fewest such bricks first.
void Bridge(Work& w, int level) {
    LevelTiling& t = w.bridged;
    t = w.pinned;
    if (level == 0) return;
    int waiting = 0;
    for (int x = 0; x < GridSize; ++x) {
        for (int y = 0; y < GridSize; ++y) {
            const bool over = IsModelCell(w, level, x, y) && !StudUnder(w, level, x, y);
            w.reach[x][y] = over ? ReachOf(w, level, t, x, y, nullptr, nullptr) : 0;
            waiting += over && w.reach[x][y] > 0;
        }
    }
    while (waiting > 0) {
        int bx = -1;
        int by = -1;
        for (int x = 0; x < GridSize; ++x) {
            for (int y = 0; y < GridSize; ++y) {
                if (w.reach[x][y] > 0 && (bx < 0 || w.reach[x][y] < w.reach[bx][by])) {
                    bx = x;
                    by = y;
                }
            }
        }
        if (bx < 0) break;
        CellRect r{0, 0, 0, 0};
        int colour = NoColour;
        ReachOf(w, level, t, bx, by, &r, &colour);
        t.Add(r, colour);
        // The cells whose bricks this one may have taken.
        waiting = 0;
        for (int x = 0; x < GridSize; ++x) {
            for (int y = 0; y < GridSize; ++y) {
                if (w.reach[x][y] == 0) continue;
                if (t.owner[x][y] != 0) {
                    w.reach[x][y] = 0;
                } else if (x >= r.x - 7 && x < r.x + r.w + 7 && y >= r.y - 7 && y < r.y + r.h + 7) {
                    w.reach[x][y] = ReachOf(w, level, t, x, y, nullptr, nullptr);
                }
                waiting += w.reach[x][y] > 0;
            }
        }
    }
}

// The level's own bricks of those replaced, as a tiling.
void ReplacedTiling(const Work& w, int level, LevelTiling& t) {
    t.Clear();
    for (std::int32_t k = 0; k < w.options.replacedCount; ++k) {
        const Block b = w.options.replaced[k];
        if (b.Level() == level) t.Add(RectOf(b), b.Colour());
    }
}

// The tiling kept for the level, into w.best.
// The tiling kept for the level, into w.best. Its bricks are limited by
// the greedy scan's over its supports (it holds every cell), or by the
// bricks replaced.
void TileLevel(Work& w, int level) {
    MapLevel(w, level);
    if (w.options.replaced != nullptr) {
        ReplacedTiling(w, level, w.reference);
        w.brickLimit = w.reference.count;
    } else {
        ScanGreedy(w, level, true, false, w.candidate);
        w.brickLimit = w.candidate.count;
        ScanGreedy(w, level, false, true, w.reference);
    }
    Judge(w, level, w.reference);
    w.best.CopyFrom(w.reference);
    w.weighed[0] = w.reference.key;
    w.weighedCount = 1;
    w.mostHeld = w.reference.held;
    w.fewest.CopyFrom(w.reference);
    const auto weigh = [&w, level]() {
        for (std::int32_t k = 0; k < w.weighedCount; ++k) {
            if (w.weighed[k] == w.candidate.key) return;
        }
        if (w.weighedCount < static_cast<std::int32_t>(sizeof w.weighed / sizeof w.weighed[0])) {
            w.weighed[w.weighedCount++] = w.candidate.key;
        }
        Judge(w, level, w.candidate);
        const LevelTiling& c = w.candidate;
        if (c.held > w.mostHeld || (c.held == w.mostHeld && c.count < w.fewest.count)) {
            w.mostHeld = c.held;
            w.fewest.CopyFrom(c);
        }
        if (c.held < w.reference.held || !c.BetterThan(w.best)) return;
        // Savings from below pay only for joining more pieces.
        if (c.count <= w.brickLimit || (c.count <= w.brickLimit + w.brickSavings && c.merges > w.best.merges)) {
            w.best.CopyFrom(c);
        }
    };
    if (w.options.replaced != nullptr) {
        ScanGreedy(w, level, false, true, w.candidate);
        weigh();
    }
    Bridge(w, level);
    // Where no box but the 1 x 1 fits, every scan tiles the same: the
    // bridging bricks and the other cells one by one.
    if (w.onlyOnes) {
        Scan(w, level, 0, false, false, false, 0, false, w.candidate);
        weigh();
    }
    // With free tilings, where bricks can run through cells nobody sees
    // across the colours of the model, those are the level's scans.
    const bool freely = w.freeTilings && w.options.insideFreedom && w.freedomFits;
    for (int corner = 0; corner < (w.onlyOnes || freely ? 0 : 4); ++corner) {
        for (int axis = 0; axis < 2; ++axis) {
            for (int turn = 0; turn < 2; ++turn) {
                for (int phase = 0; phase < 4; phase += 2) {
                    Scan(w, level, corner, axis != 0, turn != 0, false, phase, false, w.candidate);
                    weigh();
                }
            }
        }
        Scan(w, level, corner, false, false, true, 0, false, w.candidate);
        weigh();
    }
    if (!freely) return;
    for (int corner = 0; corner < 4; ++corner) {
        for (int turn = 0; turn < 2; ++turn) {
            Scan(w, level, corner, false, turn != 0, false, 0, true, w.candidate);
            weigh();
        }
        Scan(w, level, corner, false, false, true, 0, true, w.candidate);
        weigh();
    }
}

// --- holding from beneath ---

// A column from cell (x, y) of level down to a stud: the smallest brick
// there that reaches one, or a 1 x 1 and on down. Fill stays in cells
// nobody sees, supports in free cells that are not the model's.
void BuildColumn(BrickLayout& layout, int level, int x, int y, BrickRole role, int colour) {
    Work& w = layout.work;
    const auto fits = [&w, role](int l, const CellRect& r) {
        if (!OnGrid(r)) return false;
        for (int i = 0; i < r.w; ++i) {
            for (int j = 0; j < r.h; ++j) {
                const int cx = r.x + i;
                const int cy = r.y + j;
                if (!FreeAt(w, l, cx, cy) || w.target->IsModel(l, cx, cy)) return false;
                if (role == BrickRole::Fill && !w.target->IsInside(l, cx, cy)) return false;
            }
        }
        return true;
    };
    for (int l = level; l >= 0; --l) {
        const CellRect one{static_cast<std::int8_t>(x), static_cast<std::int8_t>(y), 1, 1};
        if (StudUnder(w, l, x, y)) {
            AddBrick(layout, BrickBlock(one, colour, l), role);
            return;
        }
        for (const BrickSize& s : smallestFirst) {
            for (int dx = 0; dx < s.w; ++dx) {
                for (int dy = 0; dy < s.h; ++dy) {
                    const CellRect r{static_cast<std::int8_t>(x - dx), static_cast<std::int8_t>(y - dy), s.w, s.h};
                    if (fits(l, r) && Supported(w, l, r)) {
                        AddBrick(layout, BrickBlock(r, colour, l), role);
                        return;
                    }
                }
            }
        }
        AddBrick(layout, BrickBlock(one, colour, l), role);
    }
}

// How a model cell over no stud can be held from beneath: through the
// cavity under it, by supports, or not at all (Model stands for that).
BrickRole HelpFor(const Work& w, int level, int x, int y) {
    if (level == 0 || !FreeAt(w, level - 1, x, y) || w.target->IsModel(level - 1, x, y)) return BrickRole::Model;
    if (w.options.insideFreedom && w.target->IsInside(level - 1, x, y)) return BrickRole::Fill;
    return w.options.supports ? BrickRole::Support : BrickRole::Model;
}

// How many bricks a column from cell (x, y) of level down to a stud takes
// at most: the levels down to the first stud.
int ColumnLength(const Work& w, int level, int x, int y) {
    int n = 1;
    while (level > 0 && !StudUnder(w, level, x, y)) {
        --level;
        ++n;
    }
    return n;
}

// Holds the cells that the kept tiling leaves from beneath. The level is
// planned again as the scans tile it, but without asking for studs, in the
// cells' colours or with bricks of any colour where nobody sees, either
// around the kept tiling or anew around the bricks pinned so far; of the
// plan's bricks, those that cover a cell left are pinned to the level, and
// each of them over no stud is held by one column, under its cell nearest
// to a stud. The plan kept has fewest such bricks over no stud, then fewest
// bricks. False when no cell left can be held so.
bool HoldFromBeneath(BrickLayout& layout, int level) {
    Work& w = layout.work;
    const LevelTiling& kept = w.best;
    LevelTiling& plans = w.candidate;
    LevelTiling& chosen = w.reference;
    const auto coversLeft = [&w, &kept, level](const CellRect& r) {
        for (int i = 0; i < r.w; ++i) {
            for (int j = 0; j < r.h; ++j) {
                const int x = r.x + i;
                const int y = r.y + j;
                if (kept.owner[x][y] == 0 && IsModelCell(w, level, x, y)) return true;
            }
        }
        return false;
    };
    const auto helpable = [&w, level](const CellRect& r) {
        for (int i = 0; i < r.w; ++i) {
            for (int j = 0; j < r.h; ++j) {
                const int x = r.x + i;
                const int y = r.y + j;
                if (IsModelCell(w, level, x, y) && HelpFor(w, level, x, y) != BrickRole::Model) return true;
            }
        }
        return false;
    };
    int chosenHung = -1;
    std::int32_t chosenStart = 0;
    bool chosenPins = false;
    const int variants = w.greedyPlans ? 1 : 64;
    for (int variant = 0; variant < variants; ++variant) {
        const int corner = variant & 3;
        const CornerScan scan(corner, (variant & 4) != 0);
        const BrickSize* sizes = (variant & 8) != 0 ? longAlongYFirst : longAlongXFirst;
        const bool freedom = (variant & 16) != 0;
        const LevelTiling& start = (variant & 32) != 0 ? kept : w.pinned;
        plans = start;
        for (int outer = 0; outer < GridSize; ++outer) {
            for (int inner = 0; inner < GridSize; ++inner) {
                int x = 0;
                int y = 0;
                scan.Cell(outer, inner, x, y);
                if (plans.owner[x][y] != 0 || !IsModelCell(w, level, x, y)) continue;
                const int want = w.target->Colour(level, x, y);
                for (int k = 0; k < SizeCount; ++k) {
                    const CellRect r = scan.BoxFrom(x, y, sizes[k].w, sizes[k].h);
                    const int colour =
                        freedom ? FitColour(w, level, plans, r, true, want) : FitPlain(w, level, plans, r);
                    if (colour != NoColour) {
                        plans.Add(r, colour);
                        break;
                    }
                }
            }
        }
        int hung = 0;
        bool pins = false;
        for (std::int32_t k = start.count; k < plans.count; ++k) {
            const CellRect& r = plans.rects[k];
            if (!coversLeft(r)) continue;
            const bool over = !Supported(w, level, r);
            if (over && !helpable(r)) continue;
            pins = true;
            hung += over;
        }
        if (!pins) continue;
        if (chosenHung < 0 || hung < chosenHung || (hung == chosenHung && plans.count < chosen.count)) {
            chosen = plans;
            chosenHung = hung;
            chosenStart = start.count;
            chosenPins = pins;
        }
    }
    if (!chosenPins) return false;
    for (std::int32_t k = chosenStart; k < chosen.count; ++k) {
        const CellRect& r = chosen.rects[k];
        if (!coversLeft(r)) continue;
        if (!Supported(w, level, r)) {
            if (!helpable(r)) continue;
            int bx = -1;
            int by = -1;
            int shortest = 0;
            for (int i = 0; i < r.w; ++i) {
                for (int j = 0; j < r.h; ++j) {
                    const int x = r.x + i;
                    const int y = r.y + j;
                    if (!IsModelCell(w, level, x, y) || HelpFor(w, level, x, y) == BrickRole::Model) continue;
                    const int length = ColumnLength(w, level - 1, x, y);
                    if (bx < 0 || length < shortest) {
                        bx = x;
                        by = y;
                        shortest = length;
                    }
                }
            }
            const BrickRole role = HelpFor(w, level, bx, by);
            if (role == BrickRole::Support) layout.supportedCells += 1;
            BuildColumn(layout, level - 1, bx, by, role,
                        role == BrickRole::Support ? w.options.supportColour : chosen.colours[k]);
        }
        // Pinned only where no pin is: the kept tiling's cells are free again.
        bool clear = true;
        for (int i = 0; i < r.w && clear; ++i) {
            for (int j = 0; j < r.h && clear; ++j) clear = w.pinned.owner[r.x + i][r.y + j] == 0;
        }
        if (clear) w.pinned.Add(r, chosen.colours[k]);
    }
    return true;
}

int ModelCellsOf(const Work& w, int level) {
    int n = 0;
    for (int x = 0; x < GridSize; ++x) {
        for (int y = 0; y < GridSize; ++y) n += IsModelCell(w, level, x, y);
    }
    return n;
}

void LayLevel(BrickLayout& layout, int level) {
    Work& w = layout.work;
    const int cells = ModelCellsOf(w, level);
    if (cells == 0) return;
    w.pinned.Clear();
    for (;;) {
        TileLevel(w, level);
        if (w.best.held == cells || !HoldFromBeneath(layout, level)) break;
    }
    layout.leftOut += cells - w.best.held;
    layout.spent[level] = 0;
    if (w.best.held == w.mostHeld && w.best.count > w.fewest.count) {
        layout.spent[level] = w.best.count - w.fewest.count;
        layout.fewest[level].CopyFrom(w.fewest);
    }
    w.brickSavings += w.brickLimit - w.best.count;
    Commit(layout, level, w.best);
}

// --- the greedy layout ---

void BuildPlainColumn(BrickLayout& layout, int level, int x, int y, int colour) {
    const CellRect one{static_cast<std::int8_t>(x), static_cast<std::int8_t>(y), 1, 1};
    for (int l = level; l >= 0; --l) {
        AddBrick(layout, BrickBlock(one, colour, l), BrickRole::Support);
        if (StudUnder(layout.work, l, x, y)) return;
    }
}

void LayGreedyLevel(BrickLayout& layout, int level) {
    Work& w = layout.work;
    LevelTiling& t = w.best;
    t.Clear();
    MapLevel(w, level);
    for (int y = 0; y < GridSize; ++y) {
        for (int x = 0; x < GridSize; ++x) {
            if (t.owner[x][y] != 0 || !IsModelCell(w, level, x, y)) continue;
            bool placed = false;
            for (int pass = 0; pass < 2 && !placed; ++pass) {
                for (const BrickSize& s : longAlongXFirst) {
                    const CellRect r{static_cast<std::int8_t>(x), static_cast<std::int8_t>(y), s.w, s.h};
                    const int colour = FitPlain(w, level, t, r);
                    if (colour != NoColour && Supported(w, level, r)) {
                        t.Add(r, colour);
                        placed = true;
                        break;
                    }
                }
                // No box stands there: a column of supports beneath the cell.
                if (placed || pass > 0 || !w.options.supports || level == 0 || !FreeAt(w, level - 1, x, y) ||
                    w.target->IsModel(level - 1, x, y)) {
                    break;
                }
                BuildPlainColumn(layout, level - 1, x, y, w.options.supportColour);
                layout.supportedCells += 1;
            }
            if (!placed) layout.leftOut += 1;
        }
    }
    Commit(layout, level, t);
}

}  // namespace

void BrickLayout::LayGreedy(const LayoutTarget& target, const LayoutOptions& options) {
    LayoutOptions plain = options;
    plain.insideFreedom = false;
    plain.replaced = nullptr;
    plain.replacedCount = 0;
    work.freeTilings = false;
    Start(*this, target, plain, nullptr);
    for (int level = 0; level < LevelCount; ++level) LayGreedyLevel(*this, level);
}

void BrickLayout::Lay(const LayoutTarget& target, const LayoutOptions& options, const Model* base) {
    Start(*this, target, options, base);
    for (int level = 0; level < LevelCount; ++level) LayLevel(*this, level);
}

void BrickLayout::PutInModel() const {
    ClearModel();
    for (int level = 0; level < LevelCount; ++level) {
        ModelLayer& layer = model.layers[level];
        for (std::int32_t k = 0; k < count; ++k) {
            const Block b = bricks[k].block;
            if (b.Level() != level) continue;
            const CellExtents e = BlockExtents(b);
            AppendBlock(layer, b, e.x, e.y);
        }
    }
    RebuildAllDrawOrders();
}
