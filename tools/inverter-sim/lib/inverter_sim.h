#pragma once
// A simulated inverter for the link tests.
namespace sim {}
