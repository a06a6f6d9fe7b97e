// The built-in descriptions of the effects, shown when a bundle declares none of its own.
#include "app/foundation/Catalog.h"

namespace Catalog {

const std::map<std::string, std::string>& descriptions() {
    static const std::map<std::string, std::string> table{
        {shuffleID,
            "A different effect every time the screen saver starts."},
        {"com.norvaworks.savers.effect.melt",
            "Your desktop softens and slides away like glossy, melting plastic."},
        {"com.norvaworks.savers.effect.raindrops",
            "Your desktop behind rain-streaked glass: lensing drops, trickling trails and fog."},
        {"com.norvaworks.savers.effect.dog",
            "A life-size beagle licks your screen from the inside and leaves wet smears. On "
            "several displays he plays through on one screen at a time, then hops to another."},
        {"com.norvaworks.savers.effect.ivy",
            "Lifelike ivy climbs over the desktop, leaves unfurl and cast soft shadows, then it "
            "retreats and regrows."},
        {"com.norvaworks.savers.effect.goldfish",
            "Water rises over your desktop and a mix of goldfish from Finmoor swims in, or reef "
            "fish in salt water."},
        {"com.norvaworks.savers.effect.fogmessage",
            "The glass fogs up and a finger writes your message into it."},
        {"com.norvaworks.savers.effect.origami",
            "Squares of your desktop lift off and fold themselves into paper cranes, flapping "
            "birds, sailboats, helmets and more, then unfold back into place."},
        {"com.norvaworks.savers.effect.marbles",
            "Orbs roll across your desktop and click off each other: glass ones bend it through "
            "the glass and cat's eyes tumble their coloured vanes, or pick mirror-polished "
            "chrome balls, a full set of billiard balls, or a mix of sports balls (including "
            "ping pong, whiffle and racquetball). They can roll in from the edge or drop in and "
            "bounce."},
        {"com.norvaworks.savers.effect.quicksilver",
            "Drops of quicksilver fall onto your desktop, roll, merge into blobs and pull apart "
            "again, mirroring a studio, neon lights, your desktop or a snapshot of the room."},
        {"com.norvaworks.savers.effect.laser",
            "A laser beam cuts shapes out of your desktop as if it were a thin tin sheet; the "
            "pieces tip about the last uncut bit, drop a few inches onto the floor below and sit "
            "in the sheet's shadow, until the holes heal and it starts again."},
        {"com.norvaworks.savers.effect.paint",
            "Thick, glossy splashes of colour hit a canvas, spatter drops around them, then "
            "start to run in drips; wet colours blend where they meet, until the painting washes "
            "down and a fresh one starts. Or switch Style to Watercolour for transparent washes "
            "that bleed, bloom and dry on textured paper, or to Powder for dry pigment thrown in "
            "soft clouds that settle like Holi colour."},
        {"com.norvaworks.savers.effect.pottery",
            "A lump of clay lands on a spinning potter's wheel in front of your desktop, is "
            "centered, opened and pulled up into a different vessel every time (vase, bowl, "
            "amphora, jug, bottle, urn, cylinder or teacup), then glaze runs over it and it "
            "turns on show before it slumps back into clay or is lifted off for the next one."},
        {"com.norvaworks.savers.effect.rollercoaster",
            "Chrome balls (or glass cat's-eye marbles) race round a long, looping rollercoaster "
            "of chrome rails and wire cages that floats in front of your desktop or outer space. "
            "Real gravity and friction: they climb a lift, drop, loop, corkscrew, catch up and "
            "bump each other. Watch the whole course, ride along on a ball cam, or follow the "
            "race with a drone."},
    };
    return table;
}

}  // namespace Catalog
