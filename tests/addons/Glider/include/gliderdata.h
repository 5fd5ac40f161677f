// Glider data
#ifndef __GLIDERDATA_H
#define __GLIDERDATA_H

const double GLIDER_EMPTYMASS = 400.0;  // kg
const double GLIDER_WINGAREA = 12.0;    // m^2
const double GLIDER_WINGCHORD = 0.8;    // m
const double GLIDER_WINGASPECT = 18.0;
const double GLIDER_TAILARM = 5.0;      // m behind the centre of gravity

#endif
