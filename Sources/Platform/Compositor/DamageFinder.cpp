#include "Platform/Compositor/DamageFinder.hpp"

#include <bit>

namespace tavras::platform::compositing {

bool DamageFinder::find(std::vector<Node>& nodes, std::span<ParticleRun const> runs, CoverRecord cover, std::function<std::vector<Box>()> const& cairoReach,
    int pixelWidth, int pixelHeight)
{
    whole_.clear();
    fine_.clear();
    // The records whose boxes changed: this frame's and the last one's,
    // which stay in their maps until the end.
    std::vector<Record const*> changed;
    // The records of two frames back are read no more: their memory, kept
    // for mostly the same layers, takes this frame's.
    std::unordered_map<Layer const*, Record> now = std::move(retired_);
    retired_.clear();
    ++frame_;
    for (auto& node : nodes) {
        node.ownInDamage = false;
        if (node.inMask)
            continue;
        Record& kept = now.try_emplace(node.layer).first->second;
        // A layer met twice keeps what it drew first.
        bool const writes = kept.frame != frame_;
        if (writes) {
            kept.frame = frame_;
            kept.signature = node.signature;
            kept.contents = node.contents;
            kept.path = node.path;
            kept.boxes.clear();
            kept.strips.clear();
            kept.stripsFrom.assign(1, 0);
            if (!node.own.empty()) {
                kept.strips.push_back(node.own);
                kept.boxes.push_back(node.own);
                kept.stripsFrom.push_back(1);
            }
        }
        // The particles' rows were found where they were placed, in runs.
        bool allBySpans = true;
        for (auto const& part : runs) {
            if (&nodes[part.node] != &node)
                continue;
            allBySpans = allBySpans && part.bySpans;
            if (!writes)
                continue;
            auto const base = static_cast<std::uint32_t>(kept.strips.size());
            kept.boxes.insert(kept.boxes.end(), part.boxes.begin(), part.boxes.end());
            kept.strips.insert(kept.strips.end(), part.strips.begin(), part.strips.end());
            for (std::size_t i = 1; i < part.stripsFrom.size(); ++i)
                kept.stripsFrom.push_back(base + part.stripsFrom[i]);
        }
        if (auto found = records_.find(node.layer); found == records_.end()) {
            changed.push_back(&kept);
            node.ownInDamage = allBySpans;
        } else if (found->second.signature != kept.signature) {
            changed.push_back(&found->second);
            changed.push_back(&kept);
            node.ownInDamage = allBySpans;
        }
    }
    std::erase_if(now, [&](auto const& entry) { return entry.second.frame != frame_; });
    // Layers gone since.
    for (auto const& entry : records_)
        if (!now.contains(entry.first))
            changed.push_back(&entry.second);
    // The last frame's records stay until this frame is drawn: the damage
    // reads their rows where they lie.
    struct Kept {
        std::unordered_map<Layer const*, Record>& records;
        std::unordered_map<Layer const*, Record>& retired;
        std::unordered_map<Layer const*, Record>& now;
        ~Kept()
        {
            retired = std::move(records);
            records = std::move(now);
        }
    } const keep { records_, retired_, now };

    bool const coverHolds = cover == lastCover_;
    lastCover_ = std::move(cover);
    if (!coverHolds)
        return false;

    Box const frame { 0, 0, pixelWidth, pixelHeight };
    // Cairo draws a layer's pixels along the edge of a box cut through it a
    // level off here and there, so a layer Cairo draws is drawn through one
    // box that holds all of it, grown over every such layer it reaches.
    // Elsewhere only our own spans draw, whose pixels are the same through
    // any box: there small cells keep the boxes close.
    static_assert(std::has_single_bit(unsigned { cell }));
    auto const inCells = [&](Box const& box) {
        int constexpr down = -cell;
        return Box { box.x0 & down, box.y0 & down, (box.x1 + cell - 1) & down, (box.y1 + cell - 1) & down }.cut(frame);
    };
    auto const pixelBox = [](Box const& box) { return PixelBox { box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0 }; };
    std::vector<Box> cairo = cairoReach();
    std::erase_if(cairo, [&](Box& reach) { return (reach = reach.cut(frame)).empty(); });
    // Most boxes lie nowhere near what Cairo draws.
    cairoTiles_.reset(pixelWidth, pixelHeight, 16);
    for (auto const& reach : cairo)
        cairoTiles_.mark(pixelBox(reach));
    auto const reachIn = [&](Box box) {
        if (cairoTiles_.marks(pixelBox(box)))
            for (auto const& reach : cairo)
                if (reach.meets(box))
                    box = box.joined(reach);
        return inCells(box);
    };
    std::vector<Box> whole;
    // The rows of the boxes drawn in cells, as runs of each record's strips.
    std::vector<std::span<Box const>> fine;
    for (Record const* record : changed)
        for (std::size_t i = 0; i < record->boxes.size(); ++i) {
            Box const box = inCells(record->boxes[i]);
            if (box.empty())
                continue;
            if (Box const grown = reachIn(box); grown != box)
                whole.push_back(grown);
            else if (!fine.empty() && fine.back().data() + fine.back().size() == record->strips.data() + record->stripsFrom[i])
                fine.back() = { fine.back().data(), fine.back().size() + (record->stripsFrom[i + 1] - record->stripsFrom[i]) };
            else
                fine.push_back({ record->strips.data() + record->stripsFrom[i], record->stripsFrom[i + 1] - record->stripsFrom[i] });
        }
    // Boxes that meet are joined, and grown again over what they now reach.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            Box const grown = reachIn(whole[i]);
            joined = joined || grown != whole[i];
            whole[i] = grown;
            for (std::size_t j = i + 1; j < whole.size();) {
                if (whole[i].meets(whole[j])) {
                    whole[i] = whole[i].joined(whole[j]);
                    whole.erase(whole.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                } else {
                    ++j;
                }
            }
        }
    }
    whole_ = std::move(whole);
    fine_ = std::move(fine);
    return true;
}

std::vector<Box> DamageFinder::cairoReach(std::vector<Node> const& nodes, Cover const& cover, std::size_t from)
{
    std::vector<Box> reach;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Node const& node = nodes[i];
        if (static_cast<std::size_t>(node.subtreeEnd) <= from)
            continue;
        // Cairo composites a group, and clips a turned layer's sublayers.
        bool const turnedClip = node.masksToBounds && (std::abs(node.toDevice.xy) >= 1e-9 || std::abs(node.toDevice.yx) >= 1e-9);
        if (turnedClip || drawnInGroup(node)) {
            reach.push_back(node.subtree);
            i = static_cast<std::size_t>(node.subtreeEnd) - 1;
            continue;
        }
        if (i < from || node.inMask)
            continue;
        bool const hidden = cover.hides(static_cast<int>(i));
        bool const covering = static_cast<int>(i) == cover.node;
        bool const largePicture = node.contents && !isSmall(*node.contents);
        if ((node.background && !hidden && !(covering && cover.contents)) || (largePicture && !hidden) || node.kind == Kind::shape
            || node.kind == Kind::gradient || node.shadowOpacity > 0)
            reach.push_back(node.own);
        double const scale = std::sqrt(std::abs((node.toDevice.xx * node.toDevice.yy) - (node.toDevice.xy * node.toDevice.yx)));
        for (auto const& p : node.placed)
            if (!drawnBySpans(*p.sprite, scale))
                reach.push_back(touched(p.x0, p.y0, p.x1, p.y1));
    }
    return reach;
}

}
