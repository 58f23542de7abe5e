// A library without the creation function.
extern "C" int LoaderTestNothingHere()
{
    return 0;
}
