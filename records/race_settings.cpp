/*
 * The one RaceSettings instance; as a global, every field starts at zero.
 */
#include "records/race_settings.h"

RaceSettingsRecord RaceSettings;
