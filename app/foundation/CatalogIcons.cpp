// The symbols of the effects and of the option groups on an effect's page.
#include "app/foundation/Catalog.h"

namespace Catalog {

const std::map<std::string, std::string>& effectIcons() {
    static const std::map<std::string, std::string> table{
        {shuffleID, "shuffle"},
        {"com.norvaworks.savers.effect.melt", "drop.halffull"},
        {"com.norvaworks.savers.effect.raindrops", "cloud.rain"},
        {"com.norvaworks.savers.effect.dog", "pawprint"},
        {"com.norvaworks.savers.effect.ivy", "leaf"},
        {"com.norvaworks.savers.effect.goldfish", "fish"},
        {"com.norvaworks.savers.effect.fogmessage", "hand.point.up"},
        {"com.norvaworks.savers.effect.origami", "bird"},
        {"com.norvaworks.savers.effect.marbles", "circle.circle"},
        {"com.norvaworks.savers.effect.quicksilver", "drop.degreesign.fill"},
        {"com.norvaworks.savers.effect.laser", "rays"},
        {"com.norvaworks.savers.effect.paint", "paintpalette"},
        {"com.norvaworks.savers.effect.pottery", "cup.and.saucer"},
        {"com.norvaworks.savers.effect.rollercoaster", "figure.roll"},
    };
    return table;
}

// "Dogs" and "Orbs" head no option of the option table; bundles may still name them.
const std::map<std::string, std::string>& groupIcons() {
    static const std::map<std::string, std::string> table{
        {"Leaves", "leaf"},
        {"Growth", "arrow.up.forward"},
        {"Light", "sun.max"},
        {"Weather", "cloud.sun"},
        {"Paper", "square.on.square"},
        {"Dogs", "pawprint"},
        {"Motion", "figure.walk.motion"},
        {"Orbs", "circle.circle"},
        {"Balls", "circle.grid.3x3"},
        {"Drops", "drop"},
        {"Look", "eye"},
        {"Beam", "rays"},
        {"Message", "textformat"},
        {"Tank", "fish"},
        {"Glass", "windshield.front.and.wiper"},
        {"Paint", "paintpalette"},
        {"Canvas", "photo.artframe"},
        {"Clay", "cup.and.saucer"},
        {"Glaze", "paintbrush"},
        {"Wheel", "circle.dashed"},
        {"Course", "point.topleft.down.to.point.bottomright.curvepath"},
    };
    return table;
}

}  // namespace Catalog
