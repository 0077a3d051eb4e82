std::barrier in_step{8};
