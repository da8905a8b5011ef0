#pragma once
// The kilowatt-hours the recorder adds up from active-power samples. Each sample stands for the
// time since the sample before it; the first sample, and one after a pause of more than three
// logger intervals (logging stopped, the meter out of reach), stands for one interval, so that a
// pause adds no energy the meter never measured. Only watt readings, single or three-phase, add
// energy; the other samples carry "----" in its place and leave the total as it is.
#include "link/FunctionCode.h"

#include <cstdint>
#include <string>

namespace series::k90 {

struct TEnergy {
    double EnergyTotal = 0;      // kWh since the recorder was last cleared
    uint32_t LastSampleTick = 0; // the tick count in ms at the last sample; 0 before the first
};

// The span in ms that a sample at tick now stands for.
int64_t SampleSpanMs(uint32_t now, uint32_t lastSampleTick, int32_t intervalMs);

// Takes the sample of value (in base units, watts for the power codes) at tick now: the energy it
// adds, and the record's energy text: EnergyTotal with three decimals for a watt reading, "----"
// for any other. The text always fits the record's 32-byte field.
std::string TakeEnergySample(TEnergy& energy, FunctionCode code, double value, uint32_t now, int32_t intervalMs);

} // namespace series::k90
