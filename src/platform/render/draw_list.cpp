// One frame's drawing as a list of commands.
//
//   recording   Reset / AddQuad / AddGeometry / Keep: bounds, clip and hash of each command
//   comparing   CollectChanges (commands matched in drawing order) / SameAs
//   redrawing   CoverInexact / Draw
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace ulvo {
namespace {

// Pixels added around a command's box: its edges may be rounded out by the renderer, and a turned
// picture is resampled into a box a little larger than its corners.
constexpr int kMargin = 1;
constexpr int kTurnedMargin = 3;
// A match further ahead than this is taken only when the commands after it match too (a block of
// commands went away), not for one command that merely resembles a later one.
constexpr size_t kNearMatch = 8;
constexpr size_t kConfirmations = 3;
constexpr float kFar = 1 << 24;

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdULL;
}
// The float's bits (std::bit_cast is missing from the browser build's standard library).
uint32_t BitsOf(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
uint64_t Mix(uint64_t h, float v) { return Mix(h, uint64_t{BitsOf(v)}); }
uint64_t Mix(uint64_t h, const RectF& r) { return Mix(Mix(Mix(Mix(h, r.x), r.y), r.w), r.h); }
uint64_t Mix(uint64_t h, const Color& c) { return Mix(Mix(Mix(Mix(h, c.r), c.g), c.b), c.a); }

bool Same(float a, float b) { return BitsOf(a) == BitsOf(b); }
bool Same(const RectF& a, const RectF& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.w, b.w) && Same(a.h, b.h);
}
bool Same(const Color& a, const Color& b) {
    return Same(a.r, b.r) && Same(a.g, b.g) && Same(a.b, b.b) && Same(a.a, b.a);
}
bool Same(Vec2 a, Vec2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }

bool SameQuad(const QuadCommand& a, const QuadCommand& b) {
    return Same(a.dest, b.dest) && Same(a.u0, b.u0) && Same(a.v0, b.v0) && Same(a.u1, b.u1) && Same(a.v1, b.v1) &&
           Same(a.rotation, b.rotation) && Same(a.pivot, b.pivot) && Same(a.color, b.color) && a.flipX == b.flipX &&
           a.flipY == b.flipY;
}

// Whole pixels at or below (Floor) or above (Ceil) v; what is not a number lands far outside.
int Floor(float v) {
    return std::isnan(v) ? -static_cast<int>(kFar) : static_cast<int>(std::floor(std::clamp(v, -kFar, kFar)));
}
int Ceil(float v) {
    return std::isnan(v) ? static_cast<int>(kFar) : static_cast<int>(std::ceil(std::clamp(v, -kFar, kFar)));
}

// The box of a set of points, widened by margin pixels.
struct Box {
    float minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar;
    void Take(Vec2 p) {
        // A point that is not a number makes the box everything.
        if (std::isnan(p.x) || std::isnan(p.y)) {
            minX = minY = -kFar;
            maxX = maxY = kFar;
            return;
        }
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    PixelRect Pixels(int margin) const {
        if (maxX < minX) return {};
        const int x0 = Floor(minX) - margin, y0 = Floor(minY) - margin;
        return {x0, y0, Ceil(maxX) + margin - x0, Ceil(maxY) + margin - y0};
    }
};

PixelRect QuadReach(const QuadCommand& q) {
    Box box;
    const RectF& d = q.dest;
    if (q.rotation == 0) {
        box.Take({d.x, d.y});
        box.Take({d.x + d.w, d.y + d.h});
        return box.Pixels(kMargin);
    }
    const float rad = -q.rotation * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const Vec2 pivot{d.x + q.pivot.x * d.w, d.y + q.pivot.y * d.h};
    for (const Vec2 corner : {Vec2{d.x, d.y}, Vec2{d.x + d.w, d.y}, Vec2{d.x, d.y + d.h}, Vec2{d.x + d.w, d.y + d.h}}) {
        const float dx = corner.x - pivot.x, dy = corner.y - pivot.y;
        box.Take({pivot.x + dx * cs - dy * sn, pivot.y + dx * sn + dy * cs});
    }
    return box.Pixels(kTurnedMargin);
}

// The pixels a clip lets through, rounded outwards as a renderer rounds it.
PixelRect ClipPixels(const RectF& c) {
    const int x0 = Floor(c.x), y0 = Floor(c.y);
    return {x0, y0, Ceil(c.x + c.w) - x0, Ceil(c.y + c.h) - y0};
}

}  // namespace

void DrawList::Reset(Color clear, PixelRect output) {
    items_.clear();
    vertices_.clear();
    indices_.clear();
    clear_ = clear;
    output_ = output;
}

bool DrawList::Keep(DrawItem& item, const RectF* clip, PixelRect reach) {
    item.clipped = clip != nullptr;
    if (clip) {
        item.clip = *clip;
        reach = reach.Intersect(ClipPixels(*clip));
    }
    item.bounds = reach.Intersect(output_);
    if (item.bounds.Empty()) return false;
    item.textureSerial = item.quad.texture ? item.quad.texture->serial : 0;
    uint64_t h = Mix(Mix(uint64_t{item.geometry}, item.textureSerial), uint64_t{item.clipped});
    if (item.clipped) h = Mix(h, item.clip);
    if (item.geometry) {
        for (const Vertex& v : VerticesOf(item))
            h = Mix(Mix(Mix(Mix(Mix(h, v.position.x), v.position.y), v.uv.x), v.uv.y), v.color);
        for (const int i : IndicesOf(item)) h = Mix(h, uint64_t(static_cast<uint32_t>(i)));
    } else {
        const QuadCommand& q = item.form;
        h = Mix(Mix(Mix(Mix(Mix(Mix(h, q.dest), q.u0), q.v0), q.u1), q.v1), q.rotation);
        h = Mix(Mix(Mix(Mix(h, q.pivot.x), q.pivot.y), q.color), uint64_t(q.flipX) * 2 + uint64_t(q.flipY));
    }
    item.hash = h;
    items_.push_back(item);
    return true;
}

void DrawList::AddQuad(const QuadCommand& quad, const QuadCommand& form, const RectF* clip, bool exact) {
    DrawItem item;
    item.quad = quad;
    item.form = form;
    item.exact = exact;
    Keep(item, clip, QuadReach(quad));
}

void DrawList::AddGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                           const RectF* clip, bool exact) {
    if (vertices.empty() || indices.empty()) return;
    DrawItem item;
    item.geometry = true;
    item.quad.texture = texture;
    item.exact = exact;
    item.firstVertex = static_cast<uint32_t>(vertices_.size());
    item.vertexCount = static_cast<uint32_t>(vertices.size());
    item.firstIndex = static_cast<uint32_t>(indices_.size());
    item.indexCount = static_cast<uint32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    Box box;
    for (const Vertex& v : vertices) box.Take(v.position);
    if (!Keep(item, clip, box.Pixels(kMargin))) {
        vertices_.resize(item.firstVertex);
        indices_.resize(item.firstIndex);
    }
}

bool DrawList::SameAs(const DrawItem& mine, const DrawList& other, const DrawItem& theirs) const {
    if (mine.hash != theirs.hash || mine.geometry != theirs.geometry || mine.textureSerial != theirs.textureSerial ||
        mine.clipped != theirs.clipped || (mine.clipped && !Same(mine.clip, theirs.clip)))
        return false;
    if (!mine.geometry) return SameQuad(mine.form, theirs.form);
    const std::span<const Vertex> a = VerticesOf(mine), b = other.VerticesOf(theirs);
    const std::span<const int> ia = IndicesOf(mine), ib = other.IndicesOf(theirs);
    if (a.size() != b.size() || ia.size() != ib.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i].position, b[i].position) || !Same(a[i].uv, b[i].uv) || !Same(a[i].color, b[i].color))
            return false;
    return std::equal(ia.begin(), ia.end(), ib.begin());
}

void DrawList::CollectChanges(const DrawList& before, DrawRange b, const DrawList& after, DrawRange a,
                              DamageRegion& damage, std::vector<bool>* changed) {
    if (changed) changed->assign(after.items_.size(), false);
    if (!(before.output_ == after.output_) || !Same(before.clear_, after.clear_)) {
        damage.Add(after.output_);
        if (changed)
            std::fill(changed->begin() + static_cast<std::ptrdiff_t>(a.begin),
                      changed->begin() + static_cast<std::ptrdiff_t>(a.end), true);
        return;
    }
    // A pixel outside every unmatched command is reached by the same commands, in the same
    // order, in both frames, so it comes out the same.
    const std::vector<DrawItem>& old = before.items_;
    std::vector<std::pair<uint64_t, size_t>> byHash;
    byHash.reserve(b.size());
    for (size_t i = b.begin; i < b.end; ++i) byHash.emplace_back(old[i].hash, i);
    std::sort(byHash.begin(), byHash.end());
    // The first command of before in b at or after `from` that is the same as item; b.end if none.
    auto find = [&](const DrawItem& item, size_t from) {
        auto it = std::lower_bound(byHash.begin(), byHash.end(), std::make_pair(item.hash, from));
        for (; it != byHash.end() && it->first == item.hash; ++it)
            if (after.SameAs(item, before, old[it->second])) return it->second;
        return b.end;
    };
    const std::vector<DrawItem>& now = after.items_;
    size_t cursor = b.begin;
    for (size_t i = a.begin; i < a.end; ++i) {
        size_t j = find(now[i], cursor);
        if (j < b.end && j - cursor > kNearMatch) {
            for (size_t k = 1; k <= kConfirmations && i + k < a.end; ++k)
                if (j + k >= b.end || !after.SameAs(now[i + k], before, old[j + k])) {
                    j = b.end;
                    break;
                }
        }
        if (j == b.end) {
            damage.Add(now[i].bounds);
            if (changed) (*changed)[i] = true;
            continue;
        }
        for (; cursor < j; ++cursor) damage.Add(old[cursor].bounds);
        cursor = j + 1;
    }
    for (; cursor < b.end; ++cursor) damage.Add(old[cursor].bounds);
}

void DrawList::CoverInexact(DamageRegion& damage, DrawRange range) const {
    // Each round can only grow the region; a region that keeps growing ends as the whole output.
    for (int round = 0; round < 32; ++round) {
        bool grew = false;
        for (size_t i = range.begin; i < range.end; ++i) {
            const DrawItem& item = items_[i];
            if (item.exact || !damage.Touches(item.bounds) || damage.Covers(item.bounds)) continue;
            damage.Add(item.bounds);
            grew = true;
        }
        if (!grew) return;
    }
    damage.Clear();
    damage.Add(output_);
}

void DrawList::Draw(Renderer& renderer, const PixelRect& area, DrawRange range) const {
    for (size_t i = range.begin; i < range.end; ++i) {
        const DrawItem& item = items_[i];
        if (!item.bounds.Overlaps(area)) continue;
        if (item.clipped) renderer.PushClip(item.clip);
        if (item.geometry) renderer.DrawGeometry(item.quad.texture, VerticesOf(item), IndicesOf(item));
        else renderer.DrawQuad(item.quad);
        if (item.clipped) renderer.PopClip();
    }
}

void DrawList::CopyFirst(const DrawList& other, size_t count) {
    Reset(other.clear_, other.output_);
    items_.assign(other.items_.begin(), other.items_.begin() + static_cast<std::ptrdiff_t>(count));
    // Items keep their offsets; the shared arrays are copied up to the last one used.
    size_t vertices = 0, indices = 0;
    for (const DrawItem& item : items_) {
        vertices = std::max<size_t>(vertices, item.firstVertex + item.vertexCount);
        indices = std::max<size_t>(indices, item.firstIndex + item.indexCount);
    }
    vertices_.assign(other.vertices_.begin(), other.vertices_.begin() + static_cast<std::ptrdiff_t>(vertices));
    indices_.assign(other.indices_.begin(), other.indices_.begin() + static_cast<std::ptrdiff_t>(indices));
}

}  // namespace ulvo
