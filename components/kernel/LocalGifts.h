#pragma once

#include <array>
#include <cstdint>

// The four gifts the local table's prop service defines, with how many of each the local
// user owns at the start.
struct LocalGift {
    std::uint32_t propId;
    const char* name;
    std::uint32_t price;
    const char* description;
    std::int32_t owned;
};

inline constexpr std::array<LocalGift, 4> LocalGifts{{
    {1001, "礼花", 20, "在牌桌上空放一串礼花,为大家助兴。", 3},
    {1002, "鲜花", 10, "献给牌友一束鲜花,表达你的欣赏。", 5},
    {1003, "臭鸡蛋", 5, "向牌友扔一个臭鸡蛋,表示你的不满。", 4},
    {1004, "爱心", 10, "送给牌友一颗爱心,传递你的友情。", 2},
}};
