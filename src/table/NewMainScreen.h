#pragma once
// The table screen "NewMain": its layout with the room decoration and the page.
namespace eng {
class Node;
}

void CreateNewMainScreen(eng::Node* root);
