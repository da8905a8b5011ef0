#pragma once
// Byte layouts of the reading records that the data files hold.
