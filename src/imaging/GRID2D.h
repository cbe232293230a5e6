// GRID2D: particles drifting through a 256 x 256 x 256 box, drawn as dots
// whose brightness falls with depth.
//
// Positions and velocities are 16.16 fixed point (65536 = one position);
// positions wrap at every face of the box. The image the particles are drawn
// into is also their obstacle map: a particle whose next position falls on a
// non-black pixel stays put and takes a new random velocity. Every random
// number comes from the shared generator in a fixed order. Operations on a
// null record do nothing; only GRID2DFree reports, and its reporter always
// prints "GRID2D error\n".
#pragma once
#include <cstdint>

namespace praxi {

struct IMG;

struct GRID2D {
  int32_t width, height, depth;  // extent of the box in whole positions; 256 each at creation
  IMG* obstacle;                 // the image collisions are tested against, borrowed; set by GRID2DDraw
  int32_t count;                 // number of particles
  int32_t* particles;            // count * 6 values: x, y, z, vx, vy, vz of each particle
};

// The error reporter prints "GRID2D error\n" on stdout at every refusal; it has no gate.

// ---- Life cycle
GRID2D* GRID2DNew();             // 256^3 box, no obstacle, 16 placed particles; null when out of memory
void GRID2DFree(GRID2D** grid);  // releases particles and record, nulls *grid; reports a null pointer or record

// ---- Particles
void GRID2DSetCount(GRID2D* grid, int32_t n);     // n fresh particles, then GRID2DReset; nothing when n < 0 or
                                                  // out of memory (the old particles stay)
void GRID2DReset(GRID2D* grid);                   // from the last particle to the first: place, new velocity
void GRID2DPlace(GRID2D* grid, int32_t n);        // particle n to a random whole position, x, y, z (3 rand());
                                                  // nothing when n is no particle or a box side is not positive
void GRID2DNewVelocity(GRID2D* grid, int32_t n);  // vx, vy, vz each rand() & 0x3FFFF, negated when the next
                                                  // rand() is odd (6 rand()); nothing when n is no particle

// ---- Motion and drawing
void GRID2DStep(GRID2D* grid);                                      // one step for every particle; nothing before
                                                                    // an obstacle image is set
void GRID2DDraw(GRID2D* grid, IMG* img);                            // img becomes the obstacle; a dot per particle,
                                                                    // red = green = 255 - (z & 0xFF), blue 0
void GRID2DDrawSprites(GRID2D* grid, IMG* img, const IMG* sprite);  // sprite copied keyed, centred on each particle

}  // namespace praxi
