#pragma once

// The flow of an on-line accounting error ("CTB_ONLINE"): the database records the
// inconsistencies of the refused posting, they are shown in their report window when
// there are any, and the record is reset again, also when showing them failed.
void ProcessarContabilizacao();

// Makes the message form hand "CTB_ONLINE" errors to ProcessarContabilizacao; called once
// when the library starts, after the message form's unit is initialised.
void LigaProcessarContabilizacao();
