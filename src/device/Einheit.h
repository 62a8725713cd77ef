#pragma once
// Unit codes of measured values (filled in below).
