#pragma once

namespace tavras {

// What an energy list is ranked by.
enum class UsageMeasure { cpu, gpu, memory, energy };

}
