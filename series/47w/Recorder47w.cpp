/*
 * Picks the degree an open sub input borrows from the main code, None unless both codes qualify.
 */
#include "series/47w/Recorder47w.h"

namespace series::pt47w {

fc::Degree DegreeOfOpenSubInput(FunctionCode subCode, FunctionCode mainCode) {
    if (!fc::IsAnyOf(subCode, {fc::kT1, fc::kT2}) || !fc::IsInputDegree(mainCode)) return fc::Degree::None;
    return fc::Classify(mainCode).degree;
}

} // namespace series::pt47w
