// The flight computer's guidance modes, as the command interface, the class configuration item
// "Guidance" and the scenario line "FC_Guidance" give them.
#pragma once

enum GuidanceMode : int {
    // The pitch program, a circularisation burn on a fixed pitch law, and the attitude groups
    // written one after the other.
    kGuidanceProgrammed = 0,
    // Burn direction and cut-off from the orbit, the plane of the launch azimuth held, and every
    // attitude command reaching each thruster.
    kGuidanceClosedLoop = 1,
};
