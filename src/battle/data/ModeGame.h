#pragma once

#include "data/Campaign.h"
