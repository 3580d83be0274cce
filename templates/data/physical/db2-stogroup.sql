CREATE STOGROUP %DpoName
  %ForEachPhysProp() {
  %PhysPropName %PhysPropVal
};
