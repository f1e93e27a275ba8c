#pragma once

// The flow of an on-line accounting error ("CTB_ONLINE"): the database records the
// inconsistencies of the refused posting, they are shown in their report window when
// there are any, and the record is reset again, also when showing them failed.
void ProcessarContabilizacao();
