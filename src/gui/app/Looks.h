#pragma once
// The application looks: each a Qt style with a palette. The look's command identifier persists.
#include <QString>
#include <vector>

namespace ordwell::gui {

struct Look {
  int id;        // command identifier
  QString name;  // as the options dialog lists it
};

// The fifteen looks in command order.
const std::vector<Look>& Looks();
inline constexpr int kDefaultLook = 32835;

// Installs the look's style and palette for the whole application; an unknown identifier installs
// nothing. The custom colour (an RGB value, -1 for none) tints the custom look.
void ApplyLook(int id, int customColour = -1);

}  // namespace ordwell::gui
