/*
 * Holds one empty test, which passes once the test program links.
 */
#include "platform/xml/Document.h"

#include <gtest/gtest.h>

TEST(Document, Placeholder) {}
