#pragma once

// Record headers name the coders only by declaration; the JSON library
// itself stays inside the .cpp files that read and write records.
namespace tavras::platform {
class Decoder;
class Encoder;
}
