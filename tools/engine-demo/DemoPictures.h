// The demo's pictures, drawn at start-up and registered in the texture cache
// under the names the demo scene loads.
#pragma once

#include <string>

namespace demo {

void makePictures();
// Writes the demo's particle description into `folder`; returns its path,
// or empty when it cannot be written.
std::string writeParticleFile(const std::string& folder);

}  // namespace demo
