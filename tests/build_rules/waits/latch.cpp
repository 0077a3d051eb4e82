std::latch all_started{8};
