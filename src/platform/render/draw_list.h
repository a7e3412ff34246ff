// One frame's drawing kept as a list of commands, so that two frames can be compared and parts of
// one drawn again.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "platform/render/damage_region.h"
#include "platform/render/renderer.h"

namespace ulvo {

// A quad or a piece of triangle geometry, with the clip in force when it was drawn.
struct DrawItem {
    QuadCommand quad;  // the quad; for geometry only its texture is used
    QuadCommand form;  // what decides the quad's pixels (Renderer::PixelForm): compared between frames
    RectF clip;        // the clip in force, when clipped
    PixelRect bounds;  // every pixel it can change, within its clip and the output; never empty
    uint64_t textureSerial = 0;
    uint64_t hash = 0;
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    bool geometry = false;
    bool clipped = false;
    bool exact = true;  // drawn under any clip, its pixels inside the clip come out as without one
};

// A run of a list's commands, [begin, end).
struct DrawRange {
    size_t begin = 0, end = 0;
    size_t size() const { return end - begin; }
};

class DrawList {
public:
    // Empties the list for a frame of that output size, cleared to clear.
    void Reset(Color clear, PixelRect output);
    // Adds a quad (with its pixel form) or geometry drawn under clip (null: none). What cannot
    // change a pixel of the output is left out.
    void AddQuad(const QuadCommand& quad, const QuadCommand& form, const RectF* clip, bool exact);
    void AddGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                     const RectF* clip, bool exact);

    // Adds to damage every pixel that may differ between a picture drawn by the commands of
    // before in b and one drawn by those of after in a: the places of the commands that either
    // lacks, matched in drawing order. When changed is given, it is set to flag the commands of
    // after (by index in the list) that found no match.
    static void CollectChanges(const DrawList& before, DrawRange b, const DrawList& after, DrawRange a,
                               DamageRegion& damage, std::vector<bool>* changed = nullptr);
    // Grows damage until every command of range that clips inexactly and reaches it lies wholly in
    // one of its rectangles, so that drawing the damage again reproduces those commands whole.
    void CoverInexact(DamageRegion& damage, DrawRange range) const;

    // Draws the commands of range that reach area through renderer, each under its own clip; the
    // caller has clipped renderer to area (or not, when area is the whole output).
    void Draw(Renderer& renderer, const PixelRect& area, DrawRange range) const;
    // Makes this list the first count commands of other (with other's clear and output).
    void CopyFirst(const DrawList& other, size_t count);

    DrawRange all() const { return {0, items_.size()}; }
    const std::vector<DrawItem>& items() const { return items_; }
    Color clear() const { return clear_; }
    const PixelRect& output() const { return output_; }

private:
    // Fills in clip, bounds and hash and keeps the item; false when it reaches no pixel.
    bool Keep(DrawItem& item, const RectF* clip, PixelRect reach);
    bool SameAs(const DrawItem& mine, const DrawList& other, const DrawItem& theirs) const;
    std::span<const Vertex> VerticesOf(const DrawItem& item) const {
        return {vertices_.data() + item.firstVertex, item.vertexCount};
    }
    std::span<const int> IndicesOf(const DrawItem& item) const {
        return {indices_.data() + item.firstIndex, item.indexCount};
    }

    std::vector<DrawItem> items_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    Color clear_;
    PixelRect output_;
};

}  // namespace ulvo
