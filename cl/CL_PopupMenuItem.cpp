/*
 * Gives each new entry its own fresh shared data; a default-constructed handle stays null until
 * made here.
 */
#include "cl/CL_PopupMenuItem.h"

CL_PopupMenuItem CL_PopupMenuItem::make(const std::string& text, int id, bool separator)
{
    CL_PopupMenuItem item;
    item.data_ = std::make_shared<Data>();
    item.data_->text = text;
    item.data_->id = id;
    item.data_->separator = separator;
    return item;
}
