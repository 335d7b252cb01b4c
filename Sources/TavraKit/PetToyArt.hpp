#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/HomeStyle.hpp"
#include "TavraKit/PixelSprite.hpp"
#include "TavraKit/RGBAColor.hpp"
#include "TavraKit/ToyKind.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The companion's homes and toys as pixel art. Most come from the two
// built-in catalogues; the dog house, the tree nest, the yarn and the bubble
// are painted in code with one shared palette. Lookups never fail: a missing
// home draws the dog house, a missing toy the yarn.
namespace tavras::PetToyArt {

// A home picture: frames "back" (the whole home) and "front" (the part drawn
// over the napping pet), the same size.
struct HomeArt {
    // The stored text of the home style it draws.
    std::string id;
    // Where the napping pet's centre sits, as a fraction of the width.
    double napX = 0;
    // Art pixels between the home's bottom edge and the napping pet.
    std::int64_t napLift = 0;
    PixelSprite sprite;

    static HomeArt decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(HomeArt const&) const = default;
};

// A toy picture: frames "1", "2", … and one animation "toy".
struct ToyArt {
    // The stored text of the toy kind it draws.
    std::string id;
    PixelSprite sprite;

    static ToyArt decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(ToyArt const&) const = default;
};

struct NapSpot {
    double x = 0;
    std::int64_t lift = 0;

    bool operator==(NapSpot const&) const = default;
};

std::map<std::string, RGBAColor> const& palette();

// Pictures painted with the shared palette, unchecked.
PixelSprite sprite(std::string name, std::vector<std::string> const& rows);
PixelSprite twoLayers(std::string name, std::vector<std::string> const& back, std::vector<std::string> const& front);
PixelSprite handDrawnToy(std::string name, std::vector<std::vector<std::string>> const& frames);

// The rows held in code.
std::vector<std::string> const& dogHouse();
std::vector<std::string> const& dogHouseFront();
std::vector<std::string> const& nest();
std::vector<std::string> const& nestFront();
std::vector<std::vector<std::string>> const& yarnFrames();
std::vector<std::vector<std::string>> const& bubbleFrames();

HomeArt const& dogHouseArt();
HomeArt const& nestArt();

// Built from catalogue texts; a text that does not decode as a whole adds nothing.
std::map<HomeStyle, HomeArt> homesFrom(std::string_view catalogue);
std::map<ToyKind, PixelSprite> toysFrom(std::string_view catalogue);

// The tables of the built-in catalogues, built once.
std::map<HomeStyle, HomeArt> const& homes();
std::map<ToyKind, PixelSprite> const& toys();

// Pass a resolved style: `automatic` draws the dog house.
PixelSprite const& sprite(HomeStyle style);
NapSpot napSpot(HomeStyle style);
PixelSprite const& sprite(ToyKind toy);
std::vector<std::string> frameNames(ToyKind toy);
std::int64_t frameCount(ToyKind toy);
double framesPerSecond(ToyKind toy);

// Of a toy sprite's "toy" animation: no frames and 14 a second without one.
std::vector<std::string> frameNames(PixelSprite const& toy);
double framesPerSecond(PixelSprite const& toy);

}
