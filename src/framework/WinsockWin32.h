#pragma once

// Starts Winsock once for the process, before the first socket call of any
// part; later calls do nothing. It stays up until the process ends.
void StartWinsock();
