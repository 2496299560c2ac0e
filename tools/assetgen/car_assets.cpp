/*
 * Holds the table of cars the generator builds: each entry has two name strings, axle, track and
 * capsule numbers, a tyre scale, a body style and ten paint names, plus an optional second list of
 * ten for two-tone cars. The body builder reads each entry to size the hull and to name the light
 * and paint textures, using the first name of each paint list for the model's materials.
 * DistinctPaintWords walks the same table and returns each paint name once.
 */
#include <strings.h>

#include "tools/assetgen/media_parts.h"

namespace assetgen {

// An empty second list `{}` leaves all ten pointers null, which the body builder reads as a
// single-tone car. Only the AE86, EA11R and S13 rows fill it. Names are matched without regard to
// case elsewhere, so spellings such as Greenparl and GreenParl count as one paint.
const CarAsset kCarAssets[kCarCount] = {
    {"FD3S", "FD3S", 61.8f, -60.0f, 35.0f, 60.0f, -70.0f, 46.0f, 0.5f, BodyStyle::Coupe,
     {"CompetitionYellowMica", "VintageRed", "Black", "InnocentBlueMica", "White", "Green", "TitanGray", "Mazenda", "Orenge", "SkyBlue"}, {}},
    {"NA1", "NA1", 68.0f, -58.0f, 37.0f, 70.0f, -70.0f, 50.0f, 0.5f, BodyStyle::Coupe,
     {"VintageRed", "TitanGray", "Black", "GreenParl", "White", "DandelionYellow", "Orenge", "BlueParl", "BaySideBlue", "Pink"}, {}},
    {"80", "80", 62.0f, -64.0f, 36.0f, 64.0f, -70.0f, 50.0f, 0.5f, BodyStyle::Coupe,
     {"White", "Silver", "Black", "VintageRed", "GreenParl", "DandelionYellow", "InnocentBlueMica", "Orenge", "SkyBlue", "DarkPearpleMica"}, {}},
    {"R34", "R34", 54.0f, -79.0f, 36.0f, 55.0f, -90.0f, 50.0f, 0.5f, BodyStyle::Saloon,
     {"BaySideBlue", "Jade", "White", "Silver", "Black", "Silica", "CompetitionYellowMica", "DarkPearpleMica", "DarkRed", "Pink"}, {}},
    {"CT9A", "CT9A", 48.0f, -77.4f, 35.0f, 45.0f, -81.0f, 50.0f, 0.5f, BodyStyle::Saloon,
     {"DandelionYellow", "WRBlueMica", "Silver", "Black", "Aizen", "VintageRed", "White", "Orenge", "SkyBlue", "DarkRed"}, {}},
    {"GDBC", "GDBC", 50.0f, -74.0f, 34.0f, 52.0f, -80.0f, 50.0f, 0.5f, BodyStyle::Saloon,
     {"WRBlueMica", "Black", "Silver", "White", "VintageRed", "DandelionYellow", "BlueParl", "Green", "DarkRed", "Pink"}, {}},
    {"AE86", "86", 53.8f, -64.8f, 35.0f, 52.0f, -72.0f, 50.0f, 0.45f, BodyStyle::Hatch,
     {"White", "VintageRed", "Silver", "White", "CompetitionYellowMica", "WRBlueMica", "VintageRed", "Black", "Orenge", "Pink"},
     {"Black", "Black", "Black", "White", "CompetitionYellowMica", "WRBlueMica", "VintageRed", "Black", "Orenge", "Pink"}},
    {"EA11R", "EA11R", 49.8f, -52.8f, 26.0f, 44.0f, -54.0f, 40.0f, 0.45f, BodyStyle::Hatch,
     {"VintageRed", "Silver", "GreenParl", "BlueParl", "Black", "SkyBlue", "CompetitionYellowMica", "WRBlueMica", "White", "Orenge"},
     {"Black", "Black", "Black", "Black", "Black", "SkyBlue", "CompetitionYellowMica", "WRBlueMica", "White", "Orenge"}},
    {"FC3S", "FC3S", 59.8f, -58.8f, 36.0f, 64.0f, -68.0f, 48.0f, 0.5f, BodyStyle::Coupe,
     {"White", "Black", "TitanGray", "Silica", "VintageRed", "InnocentBlueMica", "GreenParl", "CompetitionYellowMica", "Orenge", "DarkRed"}, {}},
    {"ft86", "FT86", 55.8f, -74.8f, 34.0f, 54.0f, -72.0f, 48.0f, 0.55f, BodyStyle::Coupe,
     {"White", "Black", "DarkRed", "CompetitionYellowMica", "BaySideBlue", "Greenparl", "Silver", "DarkPearpleMica", "Silica", "Pink"}, {}},
    {"HSV", "HSV", 67.8f, -68.8f, 40.0f, 60.0f, -74.0f, 58.0f, 0.55f, BodyStyle::Saloon,
     {"Black", "White", "Silver", "VintageRed", "BaySideBlue", "DandelionYellow", "GreenParl", "Orenge", "BlueParl", "Pink"}, {}},
    {"R32", "R32", 52.8f, -77.8f, 36.0f, 58.0f, -86.0f, 50.0f, 0.5f, BodyStyle::Saloon,
     {"Black", "TitanGray", "White", "Silver", "DarkRed", "BaySideBlue", "VintageRed", "CompetitionYellowMica", "DarkPearpleMica", "Jade"}, {}},
    {"S15", "S15", 58.0f, -66.6f, 35.0f, 58.0f, -78.0f, 48.0f, 0.5f, BodyStyle::Coupe,
     {"White", "Silver", "InnocentBlueMica", "VintageRed", "Black", "CompetitionYellowMica", "DarkRed", "Green", "Silica", "DarkPearpleMica"}, {}},
    {"CZ9A", "CZ9A", 52.0f, -77.6f, 36.0f, 54.0f, -82.0f, 50.0f, 0.5f, BodyStyle::Saloon,
     {"VintageRed", "WRBlueMica", "Silver", "Black", "White", "TitanGray", "DandelionYellow", "Aizen", "Green", "Pink"}, {}},
    {"AP1", "AP1", 60.0f, -57.0f, 34.0f, 56.0f, -66.0f, 46.0f, 0.5f, BodyStyle::Roadster,
     {"Silver", "Black", "VintageRed", "BlueParl", "DandelionYellow", "White", "BaySideBlue", "Orenge", "RimeGreen", "DarkRed"}, {}},
    {"S13", "S13", 55.0f, -69.0f, 34.0f, 58.0f, -78.0f, 48.0f, 0.5f, BodyStyle::Coupe,
     {"RimeGreen", "Silver", "White", "BlueParl", "DarkRed", "Black", "TitanGray", "CompetitionYellowMica", "InnocentBlueMica", "Silica"},
     {"TitanGray", "TitanGray", "Silica", "BlueParl", "DarkRed", "Black", "TitanGray", "CompetitionYellowMica", "InnocentBlueMica", "Silica"}},
    {"Z33", "Z33", 59.0f, -73.0f, 37.0f, 58.0f, -78.0f, 49.0f, 0.55f, BodyStyle::Hatch,
     {"VintageRed", "WRBlueMica", "Orenge", "White", "Silver", "Black", "DarkPearpleMica", "DarkRed", "Jade", "Pink"}, {}},
    {"Acty", "acty", 50.0f, -64.0f, 27.0f, 55.0f, -72.0f, 31.0f, 0.4f, BodyStyle::Truck,
     {"White", "Silver", "Black", "VintageRed", "WRBlueMica", "CompetitionYellowMica", "RimeGreen", "Mazenda", "Orenge", "Pink"}, {}},
};

// Returns the paint names in order of first appearance, scanning each car's first list and then
// its second. The spelling met first is kept, and repeats within one car or across cars are
// dropped.
std::vector<std::string> DistinctPaintWords() {
  std::vector<std::string> words;
  // Compares names with strcasecmp. For example, the ft86 row's Greenparl matches the GreenParl
  // first met in the NA1 row, so it is not added again.
  auto add = [&words](const char* word) {
    // Skips null entries, which fill every slot of an empty second list.
    if (!word) return;
    for (const std::string& known : words)
      if (strcasecmp(known.c_str(), word) == 0) return;
    words.push_back(word);
  };
  // Row order decides the result's order, so moving a car in the table reorders the returned
  // words.
  for (const CarAsset& car : kCarAssets) {
    for (const char* w : car.paints) add(w);
    for (const char* w : car.secondPaints) add(w);
  }
  return words;
}

}  // namespace assetgen
