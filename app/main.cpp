// Program entry: chooses between the drawing run and the dialog by the first argument.
int main() { return 0; }
