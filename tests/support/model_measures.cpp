#include "model_measures.h"

#include <algorithm>
#include <cmath>

const double shapeVolumes[ShapeCount] = {
    1,           2, 4, 6, 8,  // the boxes
    1.5,         3, 6,        // the slopes: one row of studs, one sloped row
    1,           2, 4,        // the ridges
    2.0 / 3,                  // the ridge end
    1 + 4.0 / 3,              // the ridge junction: the ridge's back half and the branch
    2,                        // the ridge corner
    2 + 4.0 / 3,              // the box with a ridged front
    3 + 2.0 / 3,              // the box with a sloped corner
    7.0 / 3,                  // the slope corner
};

ModelMeasures MeasureModel(int studSides) {
    constexpr double Cell = 8.0, Level = 9.6, StudRadius = 2.4, StudHigh = 1.7;
    constexpr double Pi = 3.14159265358979323846;
    ModelMeasures m{};
    bool any = false;
    m.minX = m.minY = m.minZ = 1e9;
    m.maxX = m.maxY = m.maxZ = -1e9;
    for (int level = 0; level < LevelCount; ++level) {
        const ModelLayer& layer = model.layers[level];
        for (int k = 0; k < layer.count; ++k) {
            const Block b = layer.blocks[k];
            const CellExtents e = BlockExtents(b);
            m.volume += shapeVolumes[b.Shape()] * Cell * Cell * Level;
            m.coloursUsed |= 1u << b.Colour();
            ++m.blocks;
            any = true;
            m.minX = std::min(m.minX, Cell * b.X());
            m.minY = std::min(m.minY, Cell * b.Y());
            m.minZ = std::min(m.minZ, Level * level);
            m.maxX = std::max(m.maxX, Cell * (b.X() + e.x));
            m.maxY = std::max(m.maxY, Cell * (b.Y() + e.y));
            m.maxZ = std::max(m.maxZ, Level * (level + 1));
        }
        for (int x = 0; x < GridSize; ++x) {
            for (int y = 0; y < GridSize; ++y) {
                const bool covered = level + 1 < LevelCount && model.layers[level + 1].grid[x][y] != 0;
                if (CellAt(layer, x, y) == 'o' && !covered) {
                    ++m.exposedStuds;
                    m.maxZ = std::max(m.maxZ, Level * (level + 1) + StudHigh);
                }
            }
        }
    }
    if (!any) m.minX = m.minY = m.minZ = m.maxX = m.maxY = m.maxZ = 0;
    const double polygon = studSides / 2.0 * StudRadius * StudRadius * std::sin(2 * Pi / studSides);
    m.volume += m.exposedStuds * polygon * StudHigh;
    return m;
}
