// Stand-in for outside programs (to be completed): records its command text.
int main() { return 0; }
