#pragma once

#include "model/tavoconfigdatanode.h"

// Configurations for the widget benchmarks, told apart by a seed: every
// slot filled, modifiers and keys varying, descriptions in English (some
// too long to show whole) and in Chinese.
namespace BenchConfigs {

TAVO_CONFIG_DATA_NODE make(int seed);

} // namespace BenchConfigs
