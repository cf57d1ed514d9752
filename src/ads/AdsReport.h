#pragma once
// `print ads`: one JSON line with the ad adapter's state and the ad
// configuration.
#include <string>

// {"held": {format: bool}, "showing": format or null, "interstitialCallCount",
//  "banner", "mrec" (on screen), "adsInitialized", the six remote switches
//  under their field names, "isInitialized", "consent" (the consent step's
//  state), "config": {the Ad_Configs fields; lists as arrays, the two tables
//  as arrays of booleans}}.
std::string DescribeAdsJson();
